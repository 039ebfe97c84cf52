/*
 * Builds the widgets of the file browser and keeps them fitted to the parent; what the buttons and
 * fields do is not wired here. The constructor fills the parts structure, which is handed out
 * through Parts(), and stacks the rows in one vertical layout. The question about replacing a file
 * is the exception: it floats above the layout and is placed by hand. An event filter on the
 * parent and on that alert, together with showEvent, leads to FitParent and PlaceAlert, so
 * geometry is worked out again when the parent is resized or either of them appears.
 */
#include "app/FileBrowserView.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace marvisto {
namespace {

// Pixels left free on the left and right; FitParent leaves half of this at the top and bottom.
constexpr int margin = 40;

// The button is returned without a parent. It gets one, and with it an owner, when the layout it
// was added to becomes part of the view's layout. The same holds for Button below.
QToolButton* ToolButton(QStyle::StandardPixmap icon, const QString& tip, const QString& name, const QStyle* style) {
  auto* button = new QToolButton;
  button->setIcon(style->standardIcon(icon));
  button->setToolTip(tip);
  button->setObjectName(name);
  return button;
}

QPushButton* Button(const QString& text, const QString& name) {
  auto* button = new QPushButton(text);
  button->setObjectName(name);
  return button;
}

}  // namespace

// The order matters in three places: the new folder row must exist before the tab order names its
// fields, the tab order needs its widgets already inside the view, and the alert comes after the
// other children so that it is stacked above them.
FileBrowserView::FileBrowserView(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("fileBrowser"));
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  const QStyle* look = style();

  parts.browserObject = this;
  parts.title = new QLabel;
  parts.title->setObjectName(QStringLiteral("fileBrowserTitle"));
  QFont titleFont = parts.title->font();
  titleFont.setBold(true);
  // Scales the style's own size rather than setting a fixed one: 10 points become 12.
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
  parts.title->setFont(titleFont);
  parts.quitButton = ToolButton(QStyle::SP_TitleBarCloseButton, tr("Close"), QStringLiteral("fileBrowserQuit"), look);
  // These row layouts have no parent yet. Their widgets are taken over by the view when the rows
  // are added to the main layout further down.
  auto* top = new QHBoxLayout;
  top->addWidget(parts.title, 1);
  top->addWidget(parts.quitButton);

  parts.backButton = ToolButton(QStyle::SP_ArrowBack, tr("Back"), QStringLiteral("fileBrowserBack"), look);
  parts.forwardButton = ToolButton(QStyle::SP_ArrowForward, tr("Forward"), QStringLiteral("fileBrowserForward"), look);
  parts.upButton = ToolButton(QStyle::SP_FileDialogToParent, tr("Up"), QStringLiteral("UpButton"), look);
  parts.addressInput = new QLineEdit;
  parts.addressInput->setObjectName(QStringLiteral("fileBrowserAddress"));
  parts.newFolderButton = ToolButton(QStyle::SP_FileDialogNewFolder, tr("New folder in the folder shown"),
                                     QStringLiteral("fileBrowserNewFolder"), look);
  parts.newFolderButton->setAccessibleName(tr("New folder"));
  auto* address = new QHBoxLayout;
  for (QWidget* button : {parts.backButton, parts.forwardButton, parts.upButton}) address->addWidget(button);
  address->addWidget(parts.addressInput, 1);
  address->addWidget(parts.newFolderButton);

  // The bookmarks panel starts out empty, without margins or spacing, so whatever is put in it
  // lies edge to edge.
  parts.navPanel = new QWidget;
  parts.navPanel->setObjectName(QStringLiteral("fileBrowserBookmarks"));
  auto* navLayout = new QVBoxLayout(parts.navPanel);
  navLayout->setContentsMargins(0, 0, 0, 0);
  navLayout->setSpacing(0);
  // An outer column of fixed width holds the panel. The stretch under it takes the spare height,
  // so the bookmarks stay at the top instead of spreading out.
  auto* nav = new QWidget;
  nav->setFixedWidth(140);
  auto* navColumn = new QVBoxLayout(nav);
  navColumn->setContentsMargins(0, 0, 0, 0);
  navColumn->addWidget(parts.navPanel);
  navColumn->addStretch(1);

  parts.mainContent = new QScrollArea;
  parts.mainContent->setObjectName(QStringLiteral("fileBrowserList"));
  parts.mainContent->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The scroll area leaves its content's size alone, so the code that fills the list must size the
  // content widget itself. With the horizontal bar switched off, anything wider than the viewport
  // is cut off.
  parts.mainContent->setWidgetResizable(false);
  // The scroll area owns this empty widget, and would delete it if another were set in its place.
  parts.mainContent->setWidget(new QWidget);
  // Lets the list take the focus by click and by Tab; the tab order below ends at it.
  parts.mainContent->setFocusPolicy(Qt::StrongFocus);
  auto* middle = new QHBoxLayout;
  middle->addWidget(nav);
  middle->addWidget(parts.mainContent, 1);

  parts.nameInput = new QLineEdit;
  parts.nameInput->setObjectName(QStringLiteral("fileBrowserName"));
  parts.nameInput->setPlaceholderText(tr("File name"));
  // The list of types is left empty here.
  parts.fileTypeDropDown = new QComboBox;
  parts.fileTypeDropDown->setObjectName(QStringLiteral("fileBrowserTypes"));
  parts.cancelButton = Button(tr("Cancel"), QStringLiteral("fileBrowserCancel"));
  parts.submitButton = Button(tr("OK"), QStringLiteral("fileBrowserSubmit"));
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(parts.nameInput, 1);
  // Takes the room of the name field where an open dialogue hides it.
  bottom->addStretch(0);
  bottom->addWidget(parts.fileTypeDropDown);
  bottom->addWidget(parts.cancelButton);
  bottom->addWidget(parts.submitButton);

  // Creating the layout on the view installs it, so each row added from here on gives its widgets
  // this view as parent. The stretch of 1 on the middle row hands spare height to the list.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 10, 12, 12);
  layout->addLayout(top);
  layout->addLayout(address);
  layout->addWidget(BuildNewFolderRow());
  layout->addLayout(middle, 1);
  layout->addLayout(bottom);

  // The name asked for comes right after the button that asks, before the list.
  setTabOrder(parts.addressInput, parts.newFolderButton);
  // Each call puts its second widget right after its first, so the chain has to be written from
  // front to back.
  setTabOrder(parts.newFolderButton, parts.newFolderInput);
  setTabOrder(parts.newFolderInput, parts.newFolderCreateButton);
  setTabOrder(parts.newFolderCreateButton, parts.newFolderCancelButton);
  setTabOrder(parts.newFolderCancelButton, parts.mainContent);

  parts.alertPanel = BuildAlert();
  // The filter reports the parent's resizes. A parent is needed by the time the view is shown,
  // since showEvent and FitParent use it without a check.
  if (parent) parent->installEventFilter(this);
  // A child hidden explicitly stays hidden when its parent is shown, so the browser appears only
  // when asked for.
  hide();
}

// Builds the row for naming a new folder and stores its widgets in parts. The row has no parent
// until the constructor adds it to the main layout, so the caller must do that.
QWidget* FileBrowserView::BuildNewFolderRow() {
  auto* row = new QWidget;
  row->setObjectName(QStringLiteral("fileBrowserNewFolderRow"));
  parts.newFolderPanel = row;
  parts.newFolderInput = new QLineEdit;
  parts.newFolderInput->setObjectName(QStringLiteral("fileBrowserNewFolderName"));
  parts.newFolderInput->setPlaceholderText(tr("Name of the new folder"));
  parts.newFolderInput->setAccessibleName(tr("Name of the new folder"));
  parts.newFolderInput->setToolTip(tr("Enter creates the folder, Escape gives up"));
  parts.newFolderCreateButton = Button(tr("Create"), QStringLiteral("fileBrowserNewFolderCreate"));
  parts.newFolderCancelButton = Button(tr("Cancel"), QStringLiteral("fileBrowserNewFolderCancel"));
  parts.newFolderMessage = new QLabel;
  parts.newFolderMessage->setObjectName(QStringLiteral("fileBrowserNewFolderMessage"));
  // Plain text, so that a folder name containing < or & is shown as typed and not read as markup.
  parts.newFolderMessage->setTextFormat(Qt::PlainText);
  parts.newFolderMessage->setWordWrap(true);
  parts.newFolderMessage->setStyleSheet(QStringLiteral("QLabel { color: #c0392b; }"));
  auto* field = new QHBoxLayout;
  field->addWidget(parts.newFolderInput, 1);
  field->addWidget(parts.newFolderCreateButton);
  field->addWidget(parts.newFolderCancelButton);
  auto* layout = new QVBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(field);
  layout->addWidget(parts.newFolderMessage);
  // Hidden separately from the row: showing the row then brings up the field and buttons without
  // an empty line for the message.
  parts.newFolderMessage->hide();
  row->hide();
  return row;
}

// Builds the question about replacing a file. It takes the view as parent directly because no
// layout adopts it, and that also leaves its position to PlaceAlert.
QWidget* FileBrowserView::BuildAlert() {
  auto* alert = new QFrame(this);
  alert->setObjectName(QStringLiteral("fileBrowserAlert"));
  alert->setFrameShape(QFrame::StyledPanel);
  alert->setAutoFillBackground(true);
  // The {0} is still in the text at this point; nothing here replaces it.
  parts.alertMessage = new QLabel(tr("'{0}' already exists. Do you want to replace it?"));
  parts.alertMessage->setTextFormat(Qt::PlainText);
  parts.alertMessage->setObjectName(QStringLiteral("fileBrowserAlertMessage"));
  // File names make the question long: it wraps within the alert rather than being cut off.
  parts.alertMessage->setWordWrap(true);
  // A wrapping label would otherwise suggest a narrow, tall shape. With the side margins of 20 the
  // alert is at least 420 + 20 + 20 = 460 pixels wide.
  parts.alertMessage->setMinimumWidth(alertTextWidth);
  parts.alertOkButton = Button(tr("Replace"), QStringLiteral("fileBrowserAlertOk"));
  parts.alertCancelButton = Button(tr("Cancel"), QStringLiteral("fileBrowserAlertCancel"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(parts.alertOkButton);
  buttons->addWidget(parts.alertCancelButton);
  auto* layout = new QVBoxLayout(alert);
  layout->setContentsMargins(20, 16, 20, 16);
  layout->addWidget(parts.alertMessage);
  layout->addLayout(buttons);
  alert->hide();
  // Lets eventFilter see the alert's Show event, the moment its size has to be worked out anew.
  alert->installEventFilter(this);
  return alert;
}

// Taken from the current style at each call, so the icons follow a change of style.
QIcon FileBrowserView::FileIcon() const { return style()->standardIcon(QStyle::SP_FileIcon); }

QIcon FileBrowserView::DirectoryIcon() const { return style()->standardIcon(QStyle::SP_DirIcon); }

// Reacts to two events and swallows neither: both go on to the base class, so the parent and the
// alert still handle them.
bool FileBrowserView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) FitParent();
  // Its text is the file's name by now: sized and placed for it.
  if (watched == parts.alertPanel && event->type() == QEvent::Show) PlaceAlert();
  return QFrame::eventFilter(watched, event);
}

void FileBrowserView::showEvent(QShowEvent* event) {
  QFrame::showEvent(event);
  // Covers the first showing, when the parent may not have been resized since the filter was
  // installed.
  FitParent();
  // A message or question that is up stays in front.
  QWidget* modal = parentWidget()->findChild<QWidget*>(QStringLiteral("modalPanel"), Qt::FindDirectChildrenOnly);
  // The panel is looked for among the parent's direct children because raise() orders siblings,
  // and this view is one of them.
  if (modal != nullptr && modal->isVisible()) modal->raise();
}

// Covers the parent except for a border: in a parent of 800 by 600 the view is placed at 40, 20
// with a size of 720 by 560. The alert is placed last, since its position depends on the view's
// new size.
void FileBrowserView::FitParent() {
  const QWidget* area = parentWidget();
  setGeometry(area->rect().adjusted(margin, margin / 2, -margin, -margin / 2));
  // The list is sized from its viewport as soon as it is shown.
  layout()->activate();
  PlaceAlert();
}

void FileBrowserView::PlaceAlert() {
  QWidget& alert = *parts.alertPanel;
  // Makes the layout take in the current text, so that the size hint read next is up to date.
  alert.layout()->activate();
  const int wide = alert.sizeHint().width();
  // With wrapped text the height depends on the width, so the width is settled first and the
  // height asked for it.
  alert.resize(wide, alert.hasHeightForWidth() ? alert.heightForWidth(wide) : alert.sizeHint().height());
  // Centred across, and a third of the free height from the top: in a view of 720 by 560, an alert
  // of 460 by 140 goes to 130, 140.
  alert.move((width() - alert.width()) / 2, (height() - alert.height()) / 3);
}

}  // namespace marvisto
