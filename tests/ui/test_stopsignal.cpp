// A stop from outside (SIGTERM, SIGHUP, SIGINT) ends the program as the
// user's own close does: at once without unsaved work, even while the main
// window is being shown; with unsaved work only when the close question is
// answered Yes. A program of its own: the stops it raises stay with it.
#include <gtest/gtest.h>

#include <QDialog>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <vector>

#include "Keyedboxes.h"
#include "Mainform.h"
#include "Mapstores.h"
#include "Poistorage.h"
#include "Startup.h"
#include "Uitestenv.h"

namespace {

// Raises the stop when a main window is first shown.
class StopOnShow : public QObject {
 public:
  bool raised = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!raised && event->type() == QEvent::Show && qobject_cast<TFormMain*>(watched)) {
      raised = true;
      ::raise(SIGTERM);
    }
    return QObject::eventFilter(watched, event);
  }
};

TEST(StopSignal, AStopWhileTheWindowIsShownEndsTheProgram) {
  uitest::ProgramEnv env("stopsignal");
  env.WriteIni(
      "[GUI]\r\nFirst=0\r\nDestination=1\r\nWaypoint=1\r\nRoute=1\r\nTrack=1\r\n"
      "[SERIAL]\r\nPort=-1\r\nAutoConnect=0\r\n");
  env.Start();
  StopOnShow stop;
  uitest::App().installEventFilter(&stop);
  // Should the stop be lost, the loop would wait for ever: close the window
  // after a while and say so.
  bool hung = false;
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [&] {
    hung = true;
    if (FormMain) FormMain->close();
  });
  watchdog.start(10000);
  StartupLinks links = StartupLinks::Real();
  links.Scan = [] { comPortCount = 0; };
  uitest::App().setQuitOnLastWindowClosed(true);
  EXPECT_EQ(RunProgram(uitest::App(), links), 0);
  uitest::App().removeEventFilter(&stop);
  EXPECT_TRUE(stop.raised);
  EXPECT_FALSE(hung) << "the stop was lost and the main loop went on";
  EXPECT_EQ(FormMain, nullptr);
  EXPECT_FALSE(env.Ini()->ReadBool("GUI", "First", true));
}

// With an unsaved waypoint each stop asks the close question in the desktop's
// real box; Return, Escape and the box's close keep the program running in
// its main loop with the waypoint, also when the stop came while a dialog was
// open (it is cancelled first); only Yes ends it, the settings written back.
TEST(StopSignal, AStopAnsweredNoKeepsTheProgramRunning) {
  uitest::ProgramEnv env("stopsignal-no");
  env.WriteIni(
      "[GUI]\r\nFirst=1\r\nDestination=1\r\nWaypoint=1\r\nRoute=1\r\nTrack=1\r\n"
      "[SERIAL]\r\nPort=-1\r\nAutoConnect=0\r\n");
  env.Start();
  UiServices::Install(nullptr);
  uitest::KeyedBoxes boxes(UiServices::Get());
  UiServices::Install(&boxes);
  // The first run's language chooser is taken as it comes.
  boxes.onDialog = [](QDialog&) { return int(QDialog::Accepted); };

  struct Stop {
    const char* what;
    int signal;
    std::vector<int> keys;
    bool overDialog;  // raised while a dialog of the program is open
    bool ends;
  };
  const Stop stops[] = {
      {"SIGHUP, Return", SIGHUP, {Qt::Key_Return}, false, false},
      {"SIGTERM, Escape", SIGTERM, {Qt::Key_Escape}, false, false},
      {"SIGINT, the box's close", SIGINT, {uitest::kCloseBox}, false, false},
      {"SIGTERM over a dialog, Return", SIGTERM, {Qt::Key_Return}, true, false},
      {"SIGTERM, Yes", SIGTERM, {Qt::Key_Tab, Qt::Key_Return}, false, true},
  };
  struct Seen {
    bool running = false;
    int waypoints = 0;
  };
  std::vector<Seen> seen;
  int dialogResult = -1;
  std::size_t questionsWhenDialogEnded = 0;

  // Steps through the stops from the program's own main loop.
  std::size_t next = 0;
  int quietTicks = -1;  // ticks since the last question was answered
  const auto mainLoopIdle = [] {
    return FormMain && FormMain->isVisible() && !QApplication::activeModalWidget() &&
           QThread::currentThread()->loopLevel() == 1;
  };
  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    if (!mainLoopIdle()) return;
    if (poiStorage.GetCount() == 0) mapstores::AddWaypoint("Kept", 48.1, 11.5, 0);
    if (quietTicks >= 0 && boxes.messages.size() < next) return;  // not asked yet
    if (quietTicks >= 0 && ++quietTicks < 10) return;  // time for a wrong end to show
    if (quietTicks >= 0) seen.push_back({FormMain && FormMain->isVisible(), poiStorage.GetCount()});
    if (next == std::size(stops)) return;
    const Stop& stop = stops[next++];
    boxes.keys = stop.keys;
    quietTicks = 0;
    if (!stop.overDialog) {
      ::raise(stop.signal);
      return;
    }
    QTimer::singleShot(0, FormMain, [&, signal = stop.signal] {
      QDialog dialog(FormMain);
      QTimer::singleShot(100, &dialog, [signal] { ::raise(signal); });
      dialogResult = dialog.exec();
      questionsWhenDialogEnded = boxes.messages.size();
    });
  });
  driver.start(20);
  bool hung = false;
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [&] {
    hung = true;
    uitest::App().exit(1);
  });
  watchdog.start(60000);

  StartupLinks links = StartupLinks::Real();
  links.Scan = [] { comPortCount = 0; };
  EXPECT_EQ(RunProgram(uitest::App(), links), 0);
  driver.stop();
  UiServices::Install(&env.services);
  ASSERT_FALSE(hung) << "the program did not end on Yes";
  EXPECT_EQ(FormMain, nullptr);
  EXPECT_FALSE(boxes.unanswered);
  ASSERT_EQ(boxes.messages.size(), std::size(stops));
  for (const uitest::MessageRecord& m : boxes.messages) {
    EXPECT_EQ(m.caption, QStringLiteral("Unsaved changes"));
    EXPECT_EQ(m.buttons, UiServices::Buttons::YesNoDefaultNo);
  }
  ASSERT_EQ(seen.size(), std::size(stops) - 1);
  for (std::size_t i = 0; i + 1 < std::size(stops); ++i) {
    SCOPED_TRACE(stops[i].what);
    EXPECT_TRUE(seen[i].running);
    EXPECT_EQ(seen[i].waypoints, 1);
  }
  // The dialog was cancelled before the question came.
  EXPECT_EQ(dialogResult, int(QDialog::Rejected));
  EXPECT_EQ(questionsWhenDialogEnded, 3u);
  EXPECT_FALSE(env.Ini()->ReadBool("GUI", "First", true));
  mapstores::ClearAll();
}

}  // namespace
