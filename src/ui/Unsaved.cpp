/*
 * Guards unsaved work in the four collections and in open editors. RunCommand looks up a command's
 * collection, caption and question, and asks with a Yes/No box whose default is No. It runs the
 * command only after a Yes, or when there is nothing to ask, and then marks the collection saved
 * or leaves it. MayClose, MayStop and MayEndSession all ask through AskToClose, which names every
 * collection with changes and every watched editor holding input. A Yes to a stop or to the
 * session's end is stored here and used up by the next MayClose, so that close does not ask again.
 */
#include "Unsaved.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>

#include "Deststorage.h"
#include "Poistorage.h"
#include "Routestorage.h"
#include "Trackstorage.h"
#include "Uibuild.h"
#include "Uiservices.h"

namespace unsaved {

using uibuild::Str;

namespace {

// `mark` refers to one of the storage objects, which outlive every Question. `text` is the
// untranslated source, which RunCommand translates under the "unsaved" context.
struct Question {
  const ChangeMark& mark;
  int caption;       // string number of the page's name
  const char* text;  // null: the command adds, and nothing is lost
};

// The caption numbers 0 to 3 follow the order of kMarks, since AskToClose reads the page names by
// the same numbers.
Question QuestionFor(Command command) {
  switch (command) {
    case Command::OpenDestinations:
      return {destStorage, 0,
              QT_TRANSLATE_NOOP("unsaved",
                                "The destinations and categories hold changes that are not saved to a file or sent to "
                                "the device. Opening the file replaces all of them, your own categories "
                                "included.\n\nOpen the file anyway?")};
    // Commands that add keep what is held, so they have no question.
    case Command::AddDestinationsFile:
    case Command::DownloadDestinations:
      return {destStorage, 0, nullptr};
    case Command::DeleteAllDestinations:
      return {destStorage, 0,
              QT_TRANSLATE_NOOP("unsaved",
                                "The destinations and categories hold changes that are not saved to a file or sent to "
                                "the device.\n\nDelete all destinations and categories anyway?")};
    case Command::OpenWaypoints:
      return {poiStorage, 1,
              QT_TRANSLATE_NOOP("unsaved",
                                "The waypoints hold changes that are not saved to a file or sent to the device. "
                                "Opening the file replaces all of them.\n\nOpen the file anyway?")};
    case Command::DownloadWaypoints:
      return {poiStorage, 1,
              QT_TRANSLATE_NOOP("unsaved",
                                "The waypoints hold changes that are not saved to a file or sent to the device. The "
                                "waypoints from the device replace all of them.\n\nDownload the waypoints anyway?")};
    case Command::ClearWaypoints:
      return {poiStorage, 1,
              QT_TRANSLATE_NOOP("unsaved",
                                "The waypoints hold changes that are not saved to a file or sent to the "
                                "device.\n\nDelete all waypoints anyway?")};
    case Command::OpenRoute:
      return {routeStorage, 2,
              QT_TRANSLATE_NOOP("unsaved",
                                "The route holds changes that are not saved to a file or sent to the device. Opening "
                                "the file replaces it.\n\nOpen the file anyway?")};
    case Command::DownloadRoute:
      return {routeStorage, 2,
              QT_TRANSLATE_NOOP("unsaved",
                                "The route holds changes that are not saved to a file or sent to the device. The "
                                "route from the device replaces it.\n\nDownload the route anyway?")};
    case Command::ClearRoute:
      return {routeStorage, 2,
              QT_TRANSLATE_NOOP("unsaved",
                                "The route holds changes that are not saved to a file or sent to the "
                                "device.\n\nDelete the whole route anyway?")};
    case Command::RouteFromTrack:
      return {routeStorage, 2,
              QT_TRANSLATE_NOOP("unsaved",
                                "The route holds changes that are not saved to a file or sent to the device. The "
                                "route made from the track replaces it.\n\nReplace the route anyway?")};
    case Command::OpenTracks:
      return {trackStorage, 3,
              QT_TRANSLATE_NOOP("unsaved",
                                "The tracks hold changes that are not saved to a file. Opening the track file "
                                "replaces every track.\n\nOpen the file anyway?")};
    case Command::ImportGpx:
      return {trackStorage, 3,
              QT_TRANSLATE_NOOP("unsaved",
                                "The tracks hold changes that are not saved to a file. Importing the GPX file "
                                "replaces every track.\n\nImport the file anyway?")};
    case Command::DownloadTrackLog:
      return {trackStorage, 3,
              QT_TRANSLATE_NOOP("unsaved",
                                "The tracks hold changes that are not saved to a file. The downloaded track log "
                                "replaces every track.\n\nDownload the track log anyway?")};
    // ClearTracks leaves the switch and takes the shared return below. Any other value reaching
    // here gets the tracks' question too.
    case Command::ClearTracks:
      break;
  }
  return {trackStorage, 3, QT_TRANSLATE_NOOP("unsaved",
                                "The tracks hold changes that are not saved to a file.\n\nDelete all tracks anyway?")};
}

// Yes throws the work away: a Return or Escape pressed in haste keeps it.
bool AnsweredYes(const QString& text, const QString& caption) {
  return UiServices::Get().MessageBox(text, caption, UiServices::Icon::Question,
                                      UiServices::Buttons::YesNoDefaultNo) == UiServices::Yes;
}

}  // namespace

// For example, DownloadDestinations (adds) while destStorage is saved: nothing is asked, and
// Loaded marks it saved. The same command while destStorage is unsaved: nothing is asked, and the
// mark is not touched, since the old changes are still there. OpenRoute while unsaved: No returns
// false without running, and Yes runs it and marks it saved on Loaded.
bool RunCommand(Command command, const std::function<Holds()>& run) {
  const Question q = QuestionFor(command);
  const bool adds = q.text == nullptr;
  // This must be read before run() changes the collection.
  const bool wasSaved = !q.mark.HasUnsavedChanges();
  if (!adds && !wasSaved && !AnsweredYes(QCoreApplication::translate("unsaved", q.text), Str(q.caption)))
    return false;
  // What was added to saved work is in files or on the device as a whole.
  if (run() == Holds::Loaded && (!adds || wasSaved)) q.mark.MarkSaved();
  return true;
}

namespace {

// The order here is also the order of the page-name strings that AskToClose reads with Str(i).
const ChangeMark* const kMarks[] = {&destStorage, &poiStorage, &routeStorage, &trackStorage};

using WorkState = std::array<std::uint64_t, std::size(kMarks)>;

// A snapshot of each collection's Content(). MayClose compares it with the one taken at the
// session's question, to tell whether work changed since that Yes.
WorkState CurrentWork() {
  WorkState state{};
  for (std::size_t i = 0; i < state.size(); ++i) state[i] = kMarks[i]->Content();
  return state;
}

// The unsaved work the user agreed to lose when the session was ending.
std::optional<WorkState> agreedLoss;
// The session is ending: its own closes are under way.
bool sessionEnding = false;
// A stop was answered Yes: the close that follows goes through.
bool stopAgreed = false;
// True while AskToClose's box is open.
bool asking = false;

// These are dynamic properties set on dialogs by WatchInput and MarkInput and read by
// EditorsWithInput.
constexpr char kWatchesInput[] = "trevikWatchesInput";
constexpr char kHoldsInput[] = "trevikHoldsInput";

// The titles of the open editors that hold input the user gave them.
QStringList EditorsWithInput() {
  QStringList titles;
  // Only visible top-level windows that WatchInput marked count. A window holds input when
  // MarkInput set its property, or when any of its line edits was modified by the user.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible() || !w->property(kWatchesInput).toBool()) continue;
    bool held = w->property(kHoldsInput).toBool();
    for (const QLineEdit* edit : w->findChildren<QLineEdit*>())
      held = held || edit->isModified();
    if (held) titles << w->windowTitle();
  }
  return titles;
}

bool AskToClose() {
  // Each collection by its page's name, from the language file, then each
  // editor by its title.
  QStringList changed;
  for (int i = 0; i < int(std::size(kMarks)); ++i)
    if (kMarks[i]->HasUnsavedChanges()) changed << Str(i);
  for (const QString& title : EditorsWithInput())
    //: A line of the close question's list: %1 is the title of an open editor
    changed << QCoreApplication::translate("unsaved", "Input typed into \"%1\"").arg(title);
  // With nothing to name there is no box, and `asking` stays as it was.
  if (changed.isEmpty()) return true;
  // The old value is kept, so an ask nested inside another one restores true, not false. The Done
  // destructor restores it even if the box throws.
  const bool nested = std::exchange(asking, true);
  struct Done {
    bool nested;
    ~Done() { asking = nested; }
  } done{nested};
  return AnsweredYes(
      QCoreApplication::translate("unsaved",
                                  "These hold changes that are not saved to a file or sent to the device:\n\n%1\n\n"
                                  "Close the program and lose them?")
          .arg(changed.join(QLatin1Char('\n'))),
      QCoreApplication::translate("unsaved", "Unsaved changes"));
}

}  // namespace

bool AnyUnsaved() {
  return std::any_of(std::begin(kMarks), std::end(kMarks),
                     [](const ChangeMark* mark) { return mark->HasUnsavedChanges(); });
}

// The connection has the dialog as its context, so it goes away with the dialog.
void WatchInput(QDialog& dialog) {
  dialog.setProperty(kWatchesInput, true);
  // Only the user's choice counts, not one the program makes.
  for (QComboBox* combo : dialog.findChildren<QComboBox*>())
    QObject::connect(combo, &QComboBox::activated, &dialog, [&dialog] { MarkInput(dialog); });
}

void MarkInput(QWidget& window) { window.setProperty(kHoldsInput, true); }

bool AnyTypedInput() { return !EditorsWithInput().isEmpty(); }

bool Asking() { return asking; }

// A stop's agreement is used up first and holds for one close only. The session's agreement is
// cleared on every call, so a close after a session that went on asks again. It counts only while
// a session end is under way and the work is the same as when the user agreed.
bool MayClose() {
  if (std::exchange(stopAgreed, false)) return true;
  // The session's agreement holds for the closes of that end alone.
  const std::optional<WorkState> agreed = std::exchange(agreedLoss, std::nullopt);
  if (agreed && sessionEnding && *agreed == CurrentWork()) return true;
  return AskToClose();
}

// The flag is cleared before asking, so a No leaves no earlier agreement behind.
bool MayStop() {
  stopAgreed = false;
  if (!AskToClose()) return false;
  stopAgreed = true;
  return true;
}

// The snapshot is taken only after a Yes. A No leaves no agreement at all.
bool MayEndSession() {
  agreedLoss.reset();
  if (!AskToClose()) return false;
  agreedLoss = CurrentWork();
  return true;
}

// The earlier value is restored on the way out, even when closeAll throws, so nested calls keep
// the outer session state. The answer is closeAll's own.
bool WhileSessionEnds(const std::function<bool()>& closeAll) {
  const bool outer = std::exchange(sessionEnding, true);
  struct Restore {
    bool outer;
    ~Restore() { sessionEnding = outer; }
  } restore{outer};
  return closeAll();
}

}  // namespace unsaved
