// The program started from a terminal that is then closed: the hang-up
// reaches the program's whole process group, and the program asks whether to
// close and may stay. The web engine's helpers run in sessions of their own,
// outside that group, and the map goes on working. Alone in its program: the
// engine takes the path of its helper once, when it starts.
#include <gtest/gtest.h>

#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <csignal>
#include <unistd.h>

#include "Livemap.h"
#include "Mainform.h"
#include "Mapwebenv.h"
#include "Routestorage.h"
#include "Uitestenv.h"
#include "Webmapview.h"

namespace {

extern "C" void HeardHangUp(int) {}

TEST(MapTerminal, HangUpOfTheProgramsJobLeavesTheMapWorking) {
  // This process plays the program in its terminal job: a process group of
  // its own, which the hang-up reaches, and a handler that keeps it running.
  if (::getpgrp() != ::getpid()) {
    ASSERT_EQ(::setpgid(0, 0), 0);
  }
  struct sigaction heard {}, before {};
  heard.sa_handler = HeardHangUp;
  sigemptyset(&heard.sa_mask);
  ASSERT_EQ(::sigaction(SIGHUP, &heard, &before), 0);
  KeepWebEngineOffTheTerminal(QString::fromStdString(testenv::binDir().string()));

  uitest::ProgramEnv env("MapTerminal");
  uitest::LiveMap live(env, QStringLiteral("[GUI]\r\nFirst=0\r\nRoute=1\r\nBeep=0\r\nAltchart=0\r\n"));
  {
    TFormMain f;
    f.show();
    ASSERT_TRUE(mapweb::WaitFor([&] { return f.PageLoaded; }));
    QWebEnginePage* page = qobject_cast<QWebEngineView*>(f.MapBrowser()->Widget())->page();
    const qint64 pid = page->renderProcessPid();
    ASSERT_GT(pid, 0);
    const QList<pid_t> helpers = mapweb::EngineHelpers();
    ASSERT_FALSE(helpers.isEmpty());
    for (pid_t helper : helpers) EXPECT_NE(::getsid(helper), ::getsid(0)) << helper;
    // The programs this one starts (a browser, a globe viewer) are not sent
    // to this engine's helper.
    EXPECT_FALSE(qEnvironmentVariableIsSet("QTWEBENGINEPROCESS_PATH"));

    ASSERT_EQ(::killpg(::getpgrp(), SIGHUP), 0);
    QTest::qWait(1000);
    EXPECT_EQ(page->renderProcessPid(), pid);
    ASSERT_TRUE(f.PageLoaded);
    mapweb::Eval(page, QStringLiteral("window.mapHost.report('ready'); true"));
    mapweb::Eval(page, QStringLiteral("mapStub.click(48.1, 11.5); true"));
    EXPECT_TRUE(mapweb::WaitFor([] { return routeStorage.Count() == 1; }));
    EXPECT_EQ(f.StatusText(3), QString());

    // A page process started later runs outside the job too.
    ASSERT_EQ(::kill(pid_t(pid), SIGKILL), 0);
    ASSERT_TRUE(mapweb::WaitFor([&] { return page->renderProcessPid() > 0 && page->renderProcessPid() != pid && f.PageLoaded; }));
    EXPECT_NE(::getsid(pid_t(page->renderProcessPid())), ::getsid(0));
  }
  InstallMapViewFactory(nullptr);
  ::sigaction(SIGHUP, &before, nullptr);
}

}  // namespace
