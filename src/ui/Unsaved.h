#pragma once
// Work that is in no file and not on the device is not thrown away unasked.
// Every command that loads into a collection, replaces or clears it goes
// through RunCommand, which asks when the command would lose unsaved work
// and marks the collection by what the command leaves it holding; closing
// the program asks once for all of them.
#include <functional>

class QDialog;
class QWidget;

namespace unsaved {

enum class Command {
  OpenDestinations,  // the open clears destinations and categories
  AddDestinationsFile,  // an open while no destination is held: the file's join the categories
  DownloadDestinations,  // the device's destinations join those held
  DeleteAllDestinations,
  OpenWaypoints,
  DownloadWaypoints,
  ClearWaypoints,
  OpenRoute,
  DownloadRoute,
  ClearRoute,
  RouteFromTrack,
  OpenTracks,
  ImportGpx,         // replaces every track
  DownloadTrackLog,  // replaces every track
  ClearTracks,
};

// What a command leaves its collection holding.
enum class Holds {
  Loaded,  // just what it read from a file or the device
  Other,   // as it was (it failed or was cancelled), emptied, or anything else
};

// Runs a command on its collection. A command that replaces or clears the
// collection first asks when the collection holds unsaved work; on No
// nothing runs and the answer is false. After the run the collection counts
// as saved when it holds just what was loaded, or, for a command that adds
// to it, when it held nothing unsaved before.
bool RunCommand(Command command, const std::function<Holds()>& run);

// True when the program may close: nothing is unsaved, or the user answered
// Yes to the one question that names every collection with changes and
// every open window that holds typed input.
bool MayClose();

// Whether any collection holds unsaved work.
bool AnyUnsaved();

// What the user typed or chose in an editor that is open and has not taken
// it yet counts as unsaved work too, named by the editor's title. What the
// program filled in itself does not: a field counts once the user has
// edited it, a choice once the user has made it. WatchInput makes a dialog
// such an editor; MarkInput records input that no field shows (a colour).
void WatchInput(QDialog& dialog);
void MarkInput(QWidget& window);
// Whether an open editor holds such input.
bool AnyTypedInput();

// True while a close question is open (the user's close, a stop or the
// session's end): another must not be stacked on it.
bool Asking();

// A stop from outside asks as the user's close does, over whatever is open,
// and only when something is unsaved or typed (else it answers true). Yes
// holds for the close that follows, which then does not ask again.
bool MayStop();

// The end of the desktop session: the same question as MayClose. A Yes
// holds for the close that the session's end itself brings (see
// WhileSessionEnds), and only while the work is unchanged; should the
// session go on, a later close asks again.
bool MayEndSession();

// Runs the closes that the end of the session brings (the application's
// termination), during which a Yes given to MayEndSession holds.
bool WhileSessionEnds(const std::function<bool()>& closeAll);

}  // namespace unsaved
