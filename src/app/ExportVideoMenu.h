#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QAction;

namespace marvisto {

class Cuevane;
class EditorWindow;
class ExportVideoDialog;

// File > Export video...: asks where the video goes (replacing a file only once the user agreed),
// then makes it from the presentation as it is in the window, in the export dialogue.
class ExportVideoMenu : public QObject {
  Q_OBJECT

 public:
  using CurrentDocument = std::function<std::shared_ptr<Cuevane>()>;
  // Returns the chosen path, or an empty text when the user gave up; the file dialogue has asked
  // about replacing a file that exists.
  using AskForOutput = std::function<QString(const QString& suggested)>;

  // presentationName: what the window's title calls the presentation, the output's proposed name.
  ExportVideoMenu(EditorWindow& window, CurrentDocument currentDocument, std::function<QString()> presentationName);

  QAction* Action() const { return action; }
  void SetAskForOutput(AskForOutput ask) { askForOutput = std::move(ask); }
  // The dialogue of the export running now; null when none runs.
  ExportVideoDialog* RunningDialog() const { return dialog; }

 private:
  void Export();
  void Tell(const QString& message) const;

  EditorWindow& window;
  CurrentDocument currentDocument;
  std::function<QString()> presentationName;
  AskForOutput askForOutput;
  QAction* action;
  ExportVideoDialog* dialog = nullptr;
};

}  // namespace marvisto
