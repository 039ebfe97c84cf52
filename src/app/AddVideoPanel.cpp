/*
 * A row of controls that adds videos by path, by link or through a file dialog. It is inert until
 * Connect binds it to a controller and sets addTyped, the one action that the button, the Enter
 * key and the dialog all run. That action sends a link to the controller and a path through a
 * background check first, whose verdict either adds the file or shows a message. Connect may be
 * called again for a new controller.
 */
#include "app/AddVideoPanel.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

#include "platform/media/MediaFileCheck.h"
#include "playback/VideoPanelController.h"
#include "services/ModalPanel.h"

namespace marvisto {
namespace {

// These are the combo box's indices, so they must follow the order in which its items are added.
enum SourceKind { fileKind = 0, linkKind = 1 };

constexpr const char* missingMessage = "'{0}' does not exist.";
constexpr const char* notMediaMessage = "'{0}' is not a video or audio file that can be played.";

// Replaces the first {0}; the message must contain one, as replace throws when find comes back
// without a position.
std::string Filled(std::string message, const std::string& path) {
  return message.replace(message.find("{0}"), 3, path);
}

// Groups a field with an optional button so that both are shown and hidden together; the field
// takes the spare width.
QWidget* Container(QLineEdit* field, QWidget* extra = nullptr) {
  auto* container = new QWidget;
  auto* layout = new QHBoxLayout(container);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(field, 1);
  if (extra) layout->addWidget(extra);
  return container;
}

}  // namespace

AddVideoPanel::AddVideoPanel(QWidget* parent)
    : QWidget(parent),
      sourceKind(new QComboBox),
      pathField(new QLineEdit),
      linkField(new QLineEdit),
      applyButton(new QPushButton(tr("Add video"))),
      browseButton(new QPushButton(tr("Browse..."))),
      linkCheckIndicator(new QLabel(tr("Checking the link..."))),
      cancelLinkCheckButton(new QPushButton(tr("Cancel"))),
      addWebcamButton(new QPushButton(tr("Add webcam..."))) {
  setObjectName(QStringLiteral("addVideoPanel"));
  sourceKind->addItems({tr("File"), tr("Link")});
  pathField->setObjectName(QStringLiteral("pathField"));
  pathField->setPlaceholderText(tr("Path of a video or audio file"));
  linkField->setObjectName(QStringLiteral("linkField"));
  linkField->setPlaceholderText(tr("https://"));
  applyButton->setObjectName(QStringLiteral("addVideoApplyButton"));
  applyButton->setDefault(true);
  addWebcamButton->setObjectName(QStringLiteral("addWebcamButton"));

  connect(browseButton, &QPushButton::clicked, this, &AddVideoPanel::Browse);
  pathContainer = Container(pathField, browseButton);
  linkContainer = Container(linkField);
  pathField->installEventFilter(this);
  linkField->installEventFilter(this);
  connect(sourceKind, &QComboBox::currentIndexChanged, this, &AddVideoPanel::ShowSourceKind);
  // Called by hand because the combo box already stood at its first item when the signal was
  // connected; without this both containers would show.
  ShowSourceKind(fileKind);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 4, 8, 4);
  layout->addWidget(sourceKind);
  layout->addWidget(pathContainer, 1);
  layout->addWidget(linkContainer, 1);
  layout->addWidget(applyButton);
  linkCheckIndicator->setObjectName(QStringLiteral("linkCheckIndicator"));
  cancelLinkCheckButton->setObjectName(QStringLiteral("cancelLinkCheckButton"));
  cancelLinkCheckButton->setToolTip(tr("Stop trying this link (Escape)"));
  linkCheckIndicator->hide();
  cancelLinkCheckButton->hide();
  layout->addWidget(linkCheckIndicator);
  layout->addWidget(cancelLinkCheckButton);
  layout->addSpacing(16);
  layout->addWidget(addWebcamButton);
}

void AddVideoPanel::Connect(VideoPanelController& controller) {
  // A rebuilt scene brings a new controller: the old one's bindings must go.
  for (QObject* control : std::initializer_list<QObject*>{applyButton, pathField, linkField}) {
    // Drops every connection from the control to this panel. Otherwise one click after a second
    // Connect would run addTyped twice and add the video twice.
    control->disconnect(this);
  }
  controller.addressContainers = {pathContainer, linkContainer};
  controller.addVideoApplyButton = applyButton;
  videos = &controller;
  // Holds the controller by reference, so it must be replaced by a new Connect before it is used
  // with another one.
  addTyped = [this, &controller] {
    // isHidden tells whether the container itself was hidden, so the choice holds even while the
    // whole panel is not on screen; isVisible would be false then.
    if (pathContainer->isHidden()) {
      controller.ApplyVideo();
    } else if (!pathField->text().isEmpty()) {
      AddCheckedFile(pathField->text().toStdString());
    }
    // The path was copied into a string before this, so the check still has it after the field is
    // emptied.
    pathField->clear();
    linkField->clear();
    // The keys go back to playback: Space and the arrows are the player's again.
    if (QWidget* focused = focusWidget()) focused->clearFocus();
  };
  connect(applyButton, &QPushButton::clicked, this, [this] {
    if (applyButton->isEnabled()) addTyped();
  });
  // Enter right after typing comes before the button knows there is text.
  for (QLineEdit* field : {pathField, linkField}) {
    connect(field, &QLineEdit::returnPressed, this, [this, field] {
      if (!field->text().isEmpty()) addTyped();
    });
  }
}

// Only a file that is there and plays joins the playlist; the rest is said in the window.
void AddVideoPanel::AddCheckedFile(const std::string& path) {
  CheckMediaFileInBackground(path, *this, [this, path](MediaFileVerdict verdict) {
    if (verdict == MediaFileVerdict::Playable) {
      // Reads videos when the verdict arrives, so after a new Connect in the meantime the file
      // goes to the new controller.
      if (videos) videos->SetVideo(path);
      return;
    }
    // What was typed stays to be mended, unless something else was typed meanwhile.
    if (pathField->text().isEmpty()) pathField->setText(QString::fromStdString(path));
    // Every verdict other than Playable and Missing gets the message that the file cannot be
    // played.
    const char* message = verdict == MediaFileVerdict::Missing ? missingMessage : notMediaMessage;
    if (ModalPanel* panel = ModalPanel::Instance()) panel->Choice(Filled(message, path), ModalPanel::Action(), "OK");
  });
}

// Accepting the override makes Qt deliver Enter to the field as an ordinary key press instead of
// triggering a shortcut bound to it, and that press is what sends returnPressed. The event is
// still passed on to the base class.
bool AddVideoPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride && (watched == pathField || watched == linkField)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) event->accept();
  }
  return QWidget::eventFilter(watched, event);
}

void AddVideoPanel::ShowLinkEntry() {
  // Changing the index shows the link container through ShowSourceKind, so the field is no longer
  // hidden when it gets the focus.
  sourceKind->setCurrentIndex(linkKind);
  linkField->setFocus();
}

void AddVideoPanel::ShowSourceKind(int kind) {
  pathContainer->setVisible(kind == fileKind);
  linkContainer->setVisible(kind == linkKind);
}

// The dialog opens without blocking and deletes itself when closed, so the choice comes back later
// through fileSelected.
void AddVideoPanel::Browse() {
  const QString start = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
  auto* dialog = new QFileDialog(this, tr("Add a video"), start,
                                 tr("Media (*.mp4 *.mkv *.webm *.mov *.avi *.m4v *.mp3 *.m4a *.wav *.flac);;All files (*)"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setFileMode(QFileDialog::ExistingFile);
  // The file chosen is what the user wants added: no second click on the add button.
  connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& file) {
    // addTyped is empty until Connect has run, and calling it then would throw.
    if (file.isEmpty() || !addTyped) return;
    // addTyped picks path or link by which container is hidden, so the path must be showing first.
    // The direct call ensures that even if the index already says file and sends no signal.
    ShowSourceKind(fileKind);
    sourceKind->setCurrentIndex(fileKind);
    pathField->setText(file);
    // Takes the same way as a typed path, so a chosen file is checked before it is added.
    addTyped();
  });
  dialog->open();
}

}  // namespace marvisto
