// A stop from outside (SIGTERM, SIGHUP, SIGINT) ends the program as the
// user's own close does: at once with nothing unsaved, even while the main
// window is being shown; with unsaved work, an editor's typed input among it,
// only when the close question is answered Yes. The question comes before
// anything is cancelled, over whatever is open, and a No leaves all of it
// as it was. A program of its own: the stops it raises stay with it.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <functional>
#include <vector>

#include "Keyedboxes.h"
#include "Mainform.h"
#include "Mapstores.h"
#include "Poistorage.h"
#include "Routestorage.h"
#include "Httpclient.h"
#include "Httpserver.h"
#include "Simdevice.h"
#include "Trackstorage.h"
#include "Uibuild.h"
#include "pages/Destpage.h"
#include "pages/Routepage.h"
#include "pages/Waypointpage.h"
#include "Startup.h"
#include "Uitestenv.h"

namespace {

// Steps a test through the program's own loops: each tick runs the current
// step until it says it is done. Ticks come in every loop, a modal one's
// too, so a step never opens a window itself (it would wait inside it): it
// has the window opened from the loop.
class Steps {
 public:
  explicit Steps(std::vector<std::function<bool()>> steps) : steps_(std::move(steps)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (busy_ || at_ >= steps_.size()) return;
      busy_ = true;
      if (steps_[at_]()) ++at_;
      busy_ = false;
    });
    timer_.start(20);
  }
  bool Done() const { return at_ >= steps_.size(); }
  std::size_t At() const { return at_; }

 private:
  std::vector<std::function<bool()>> steps_;
  std::size_t at_ = 0;
  bool busy_ = false;
  QTimer timer_;
};

// The main window runs its main loop with nothing open over it.
bool MainLoopIdle() {
  return FormMain && FormMain->isVisible() && !QApplication::activeModalWidget() &&
         QThread::currentThread()->loopLevel() == 1;
}

// The open dialog of that name, the innermost.
QDialog* OpenDialog(const char* name) {
  auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
  return dialog && dialog->objectName() == QLatin1String(name) && dialog->isVisible() ? dialog : nullptr;
}

// Ends the run (as a stuck stop would not) and says so.
struct Watchdog {
  explicit Watchdog(int ms) {
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [this] {
      fired = true;
      while (QWidget* modal = QApplication::activeModalWidget()) modal->close();
      uitest::App().exit(1);
      if (FormMain) FormMain->hide();
    });
    timer.start(ms);
  }
  QTimer timer;
  bool fired = false;
};

StartupLinks NoPorts() {
  StartupLinks links = StartupLinks::Real();
  links.Scan = [] { comPortCount = 0; };
  return links;
}

// The program as main runs it, with the desktop's own boxes answered by
// keys and dialogs run modally, as for the user.
class ProgramRun {
 public:
  ProgramRun(const std::string& name, const QString& settings) : env(name) {
    env.WriteIni(settings);
    env.Start();
    UiServices::Install(nullptr);
    boxes = std::make_unique<uitest::KeyedBoxes>(UiServices::Get());
    UiServices::Install(boxes.get());
    boxes->onDialog = [](QDialog& dialog) { return dialog.exec(); };
  }
  ~ProgramRun() { UiServices::Install(&env.services); }

  // Runs the program through the steps until it ends; empty when it ended
  // by itself after the last step.
  std::string Run(std::vector<std::function<bool()>> steps, int watchdogMs) {
    Steps run(std::move(steps));
    Watchdog watchdog(watchdogMs);
    EXPECT_EQ(RunProgram(uitest::App(), NoPorts()), 0);
    UiServices::Install(&env.services);
    if (watchdog.fired) return "stuck at step " + std::to_string(run.At());
    if (!run.Done()) return "ended at step " + std::to_string(run.At());
    return {};
  }

  uitest::ProgramEnv env;
  std::unique_ptr<uitest::KeyedBoxes> boxes;
};

constexpr char kSettings[] =
    "[GUI]\r\nFirst=0\r\nDestination=1\r\nWaypoint=1\r\nRoute=1\r\nTrack=1\r\nBeep=0\r\n"
    "[SERIAL]\r\nPort=-1\r\nAutoConnect=0\r\n";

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
// open: the question comes over it, and the dialog stays open after the No.
// Only Yes ends the program, the settings written back.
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
  bool dialogOpenAfterTheAnswer = false;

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
    QTimer::singleShot(0, FormMain, [&, signal = stop.signal, asked = next] {
      QDialog dialog(FormMain);
      QTimer::singleShot(100, &dialog, [signal] { ::raise(signal); });
      // Once the question is answered and gone, the user ends the dialog.
      QTimer poll;
      QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
        if (boxes.messages.size() < asked || QApplication::activeModalWidget() != &dialog) return;
        poll.stop();
        dialogOpenAfterTheAnswer = dialog.isVisible();
        dialog.accept();
      });
      poll.start(200);
      dialogResult = dialog.exec();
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
  // The question came over the dialog and left it to the user.
  EXPECT_TRUE(dialogOpenAfterTheAnswer);
  EXPECT_EQ(dialogResult, int(QDialog::Accepted));
  EXPECT_FALSE(env.Ini()->ReadBool("GUI", "First", true));
  mapstores::ClearAll();
}

// An editor holding what the user typed counts as unsaved work, with nothing
// else unsaved: a stop asks over the editor and names it, and Escape leaves
// the editor open with the input. A stop over an editor opened and left as it
// came, or one answered Yes, ends the program; the editor's input goes with it.
TEST(StopSignal, AStopAsksOverAnEditorThatHoldsTypedInput) {
  ProgramRun program("stopsignal-editor", kSettings);
  uitest::KeyedBoxes& boxes = *program.boxes;

  struct Editor {
    const char* name;  // the dialog's object name
    std::function<void()> open;
    std::vector<std::pair<const char*, QString>> typed;  // field, text
  };
  const Editor editors[] = {
      {"FormRouteEditor", [] { FormMain->pgRoute->bgRouteTable_AddClick(); }, {{"edtTitle", "RP Zwei"}}},
      {"FormPoiEditor", [] { FormMain->pgWaypoint->tbWptTableAdd->click(); },
       {{"edtLat", "47.5"}, {"edtLon", "9.25"}}},
      {"FormDestEditor", [] { FormMain->pgDest->bgDestTable_AddClick(); }, {{"edtTitle", "Ziel Zwei"}}},
      {"FormCatEditor", [] { FormMain->pgDest->btnEditCatClick(); }, {{"edtMainCat", "Bergseen"}}},
  };
  struct Seen {
    QString title;             // the editor's
    QString question;          // the question's text
    bool editorOpen = false;   // after the answer
    QStringList fields;        // after the answer
    bool running = false;
  };
  std::vector<Seen> seen;
  std::size_t asked = 0;
  QDialog* editor = nullptr;

  std::vector<std::function<bool()>> steps;
  auto openAndType = [&](const Editor& e) {
    steps.push_back([&] { return MainLoopIdle(); });
    steps.push_back([&] {
      QTimer::singleShot(0, FormMain, e.open);
      return true;
    });
    steps.push_back([&] {
      editor = OpenDialog(e.name);
      if (!editor) return false;
      for (const auto& [field, text] : e.typed) {
        auto* edit = editor->findChild<QLineEdit*>(QLatin1String(field));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
      }
      return true;
    });
  };
  for (const Editor& e : editors) {
    openAndType(e);
    steps.push_back([&] {
      asked = boxes.messages.size();
      boxes.keys = {Qt::Key_Escape};
      ::raise(SIGTERM);
      return true;
    });
    // Answered, and time for a wrong end to show.
    steps.push_back([&, ticks = 0]() mutable {
      if (boxes.messages.size() == asked || qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) return false;
      if (++ticks < 10) return false;
      Seen s;
      s.title = editor->windowTitle();
      s.question = boxes.messages.back().text;
      s.editorOpen = OpenDialog(e.name) == editor;
      for (const auto& [field, text] : e.typed) s.fields << editor->findChild<QLineEdit*>(QLatin1String(field))->text();
      s.running = FormMain && FormMain->isVisible();
      seen.push_back(s);
      editor->reject();
      return true;
    });
  }
  // Typed once more, and this time Yes.
  openAndType(editors[0]);
  steps.push_back([&] {
    asked = boxes.messages.size();
    boxes.keys = {Qt::Key_Tab, Qt::Key_Return};
    ::raise(SIGTERM);
    return true;
  });
  ASSERT_EQ(program.Run(std::move(steps), 60000), "");
  EXPECT_FALSE(boxes.unanswered);
  ASSERT_EQ(seen.size(), std::size(editors));
  for (std::size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(editors[i].name);
    EXPECT_TRUE(seen[i].running);
    EXPECT_TRUE(seen[i].editorOpen);
    QStringList typed;
    for (const auto& field : editors[i].typed) typed << field.second;
    EXPECT_EQ(seen[i].fields, typed);
    EXPECT_TRUE(seen[i].question.contains(QStringLiteral("\"%1\"").arg(seen[i].title)))
        << seen[i].question.toStdString();
  }
  // The Yes: one question more, and the program ended without adding the point.
  EXPECT_EQ(boxes.messages.size(), std::size(editors) + 1);
  EXPECT_EQ(FormMain, nullptr);
  EXPECT_EQ(routeStorage.Count(), 0u);
  EXPECT_EQ(poiStorage.GetCount(), 0);
}

TEST(StopSignal, AStopOverAnEditorLeftAsItCameEndsAtOnce) {
  ProgramRun program("stopsignal-untouched", kSettings);
  uitest::KeyedBoxes& boxes = *program.boxes;
  bool editorReturned = false;
  ASSERT_EQ(program.Run({
      [] { return MainLoopIdle(); },
      [&] {
        QTimer::singleShot(0, FormMain, [&] {
          FormMain->pgRoute->bgRouteTable_AddClick();
          editorReturned = true;
        });
        return true;
      },
      [] {
        QDialog* editor = OpenDialog("FormRouteEditor");
        if (!editor) return false;
        // Moved about in, nothing typed.
        QTest::keyClick(editor, Qt::Key_Tab);
        ::raise(SIGTERM);
        return true;
      },
  }, 20000), "");
  EXPECT_TRUE(boxes.messages.empty());
  EXPECT_EQ(FormMain, nullptr);
  EXPECT_TRUE(editorReturned);
  EXPECT_EQ(routeStorage.Count(), 0u);
}

// With an unsaved waypoint, a stop during a track-log download asks while
// the download runs on under the question; No lets it run to its end, and
// the tracks and the waypoint are both there after. Yes then ends the program.
TEST(StopSignal, ATransferRunsOnUnderTheQuestion) {
  constexpr int kPort = 6;
  ProgramRun program("stopsignal-transfer", QStringLiteral("[GUI]\r\nFirst=0\r\nDestination=1\r\nWaypoint=1\r\nRoute=1\r\nTrack=1\r\n"
                              "Beep=0\r\n[SERIAL]\r\nPort=%1\r\nAutoConnect=0\r\n")
                                                .arg(kPort));
  uitest::SimDevice dev("stopsignal", kPort, program.env.Path("tmp"));
  std::string log = uitest::TrackLog({400, 300});
  log.resize((log.size() + 4095) / 4096 * 4096, '\xFF');
  dev.SetFile(devsim::DeviceFile::TrackLog, log);
  devsim::DeviceState st = dev.sim.state();
  st.GrowTrackLog(size_t(3) << 20);
  dev.sim.setState(st);

  uitest::KeyedBoxes& boxes = *program.boxes;
  QStringList bytesUnderTheQuestion;  // the progress window's count as the box showed and was answered
  boxes.whileOpen = [&] {
    bytesUnderTheQuestion << (FormWorkTask && FormWorkTask->isVisible() ? FormWorkTask->lblBytes->text() : QString());
  };
  boxes.answerAfterMs = 1000;
  std::size_t asked = 0;
  QString result;
  std::size_t tracks = 0;
  int waypoints = 0;
  bool running = false;
  ASSERT_EQ(program.Run({
      [] { return MainLoopIdle(); },
      [] {
        mapstores::AddWaypoint("Kept", 48.1, 11.5, 0);
        QTimer::singleShot(0, FormMain, [] { FormMain->pgTrack->tbTrackDeviceDown->click(); });
        return true;
      },
      [&] {
        if (!FormWorkTask || !FormWorkTask->isVisible()) return false;
        const QString bytes = FormWorkTask->lblBytes->text();
        if (bytes.isEmpty() || bytes.startsWith(QLatin1String("0 "))) return false;
        boxes.keys = {Qt::Key_Escape};
        ::raise(SIGTERM);
        return true;
      },
      [&] {
        if (boxes.messages.empty() || !MainLoopIdle()) return false;
        result = FormMain->StatusText(2);
        tracks = trackStorage.Count();
        waypoints = poiStorage.GetCount();
        running = FormMain->isVisible();
        asked = boxes.messages.size();
        boxes.answerAfterMs = 0;
        boxes.whileOpen = nullptr;
        boxes.keys = {Qt::Key_Tab, Qt::Key_Return};
        ::raise(SIGTERM);
        return true;
      },
  }, 120000), "");
  ASSERT_EQ(boxes.messages.size(), 2u);
  EXPECT_EQ(asked, 1u);
  // The download went on while the question was open.
  ASSERT_EQ(bytesUnderTheQuestion.size(), 2);
  EXPECT_FALSE(bytesUnderTheQuestion[0].isEmpty());
  EXPECT_NE(bytesUnderTheQuestion[0], bytesUnderTheQuestion[1]);
  // And to its end, with the waypoint kept.
  EXPECT_TRUE(running);
  EXPECT_EQ(result, uibuild::Str(167));
  EXPECT_EQ(tracks, 2u);
  EXPECT_EQ(waypoints, 1);
  EXPECT_EQ(FormMain, nullptr);
  mapstores::ClearAll();
}

// A stop while the program waits for a web service (the version check, an
// elevation) is answered once the answer is in: the question never comes
// in the middle of the command that waits.
TEST(StopSignal, AStopDuringAWaitForAWebServiceIsAnsweredAfterIt) {
  testenv::LocalHttpServer server(R"([{"path": "/slow", "body": "ok", "delay": 1.5}])");
  ASSERT_NE(server.Port(), 0);
  ProgramRun program("stopsignal-wait", kSettings);
  uitest::KeyedBoxes& boxes = *program.boxes;
  bool answered = false;           // the web service's answer reached the command
  bool askedAfterTheAnswer = false;
  boxes.whileOpen = [&] { askedAfterTheAnswer = askedAfterTheAnswer || (answered && !HttpClient::Waiting()); };
  boxes.keys = {Qt::Key_Escape};
  std::size_t asked = 0;
  bool running = false;
  ASSERT_EQ(program.Run({
      [] { return MainLoopIdle(); },
      [&] {
        mapstores::AddWaypoint("Kept", 48.1, 11.5, 0);
        QTimer::singleShot(0, FormMain, [&] {
          QTimer::singleShot(300, [] { ::raise(SIGTERM); });
          HttpRequest request;
          request.url = server.Url(QStringLiteral("/slow"));
          answered = HttpClient::Instance().Get(request).ok;
        });
        return true;
      },
      [&] {
        if (boxes.messages.empty() || !MainLoopIdle()) return false;
        asked = boxes.messages.size();
        running = FormMain->isVisible() && poiStorage.GetCount() == 1;
        boxes.keys = {Qt::Key_Tab, Qt::Key_Return};
        ::raise(SIGTERM);
        return true;
      },
  }, 30000), "");
  EXPECT_TRUE(answered);
  EXPECT_EQ(asked, 1u);
  EXPECT_TRUE(askedAfterTheAnswer);
  EXPECT_TRUE(running);
  EXPECT_EQ(FormMain, nullptr);
  mapstores::ClearAll();
}

}  // namespace
