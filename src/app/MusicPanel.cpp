/*
 * Lays out the music controls beside a sideways-scrolling list of tracks, and passes chosen files
 * on through a callback. Files go from Browse to onFileChosen one at a time; the panel adds no
 * entries itself. The slider is display only, and ShowPosition turns its value and maximum into
 * the text below it.
 */
#include "app/MusicPanel.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "playback/FormatTime.h"

namespace marvisto {

MusicPanel::MusicPanel(QWidget* parent)
    : QWidget(parent),
      addButton(new QPushButton(tr("Add music..."))),
      musicSlider(new QSlider(Qt::Horizontal)),
      positionText(new QLabel),
      musicList(new QWidget) {
  setObjectName(QStringLiteral("musicPanel"));
  // Room for one entry with its controls.
  setMinimumHeight(120);
  addButton->setObjectName(QStringLiteral("addMusicButton"));
  musicSlider->setObjectName(QStringLiteral("musicSlider"));
  // An empty range stands for no music yet; the range and value are set through MusicSlider().
  musicSlider->setRange(0, 0);
  musicSlider->setFocusPolicy(Qt::NoFocus);
  // Together with the missing focus policy this keeps mouse and keyboard from moving the bar,
  // without the greyed look of a disabled slider.
  musicSlider->setAttribute(Qt::WA_TransparentForMouseEvents);
  musicSlider->setToolTip(tr("Where the music is, all tracks together"));
  musicSlider->setMinimumWidth(200);
  musicList->setObjectName(QStringLiteral("musicPlaylist"));
  // The tracks run left to right, in playing order.
  auto* entries = new QHBoxLayout(musicList);
  entries->setContentsMargins(0, 0, 0, 0);
  entries->setSpacing(4);
  // The stretch pushes the entries to the left, so a new entry has to be inserted before it, not
  // appended.
  entries->addStretch(1);
  auto* scrollArea = new QScrollArea;
  scrollArea->setWidget(musicList);
  scrollArea->setWidgetResizable(true);
  scrollArea->setFrameShape(QFrame::NoFrame);
  scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  auto* controls = new QVBoxLayout;
  controls->addWidget(addButton);
  controls->addWidget(musicSlider);
  controls->addWidget(positionText);
  controls->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 4, 8, 4);
  layout->addLayout(controls);
  layout->addWidget(scrollArea, 1);

  connect(addButton, &QPushButton::clicked, this, &MusicPanel::Browse);
  ShowPosition();
}

void MusicPanel::Browse() {
  chooser.Open(this, tr("Add music"),
               tr("Audio (*.mp3 *.m4a *.aac *.wav *.flac *.ogg *.opus *.wma *.mp2 *.au);;All files (*)"),
               QFileDialog::ExistingFiles, [this](const QStringList& files) {
                 // The callback is looked up when files arrive, so it can be set after
                 // construction. Several files give one call each, in the order of the list.
                 if (!onFileChosen) return;
                 for (const QString& file : files) onFileChosen(file.toStdString());
               });
}

void MusicPanel::ShowPosition() {
  const QString text =
      QString::fromStdString(FormatTime(musicSlider->value()) + " / " + FormatTime(musicSlider->maximum()));
  // This runs once a frame, while the text changes far less often.
  if (positionText->text() != text) positionText->setText(text);
}

}  // namespace marvisto
