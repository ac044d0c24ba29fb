// The map when the web engine can no longer start a process for its page:
// a terminal's hang-up reaches the whole job, and the engine's helper
// processes end with it while the program asks and stays. The status bar
// says that the map has stopped, in the chosen language, nothing waits for
// the page, and Refresh says so again. Alone in its program: after the
// helpers have gone, no page shows in this process any more.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMultiHash>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <csignal>
#include <filesystem>
#include <sys/types.h>
#include <unistd.h>

#include "Livemap.h"
#include "Mainform.h"
#include "Mapwebenv.h"
#include "Uibuild.h"
#include "Uitestenv.h"
#include "Webmapview.h"

namespace {

// The web engine's helper processes: this process's descendants (the page's
// process is a child of a helper), as a hang-up to the job reaches them.
QList<pid_t> EngineHelpers() {
  QMultiHash<pid_t, pid_t> children;
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    bool number = false;
    const pid_t pid = pid_t(entry.toInt(&number));
    if (!number) continue;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
    if (!stat.open(QIODevice::ReadOnly)) continue;
    // pid (name) state ppid ...: the name may hold blanks; the rest follows its ')'.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> rest = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (rest.size() > 1 && rest[0] != "Z") children.insert(pid_t(rest[1].toInt()), pid);
  }
  QList<pid_t> helpers = children.values(::getpid());
  for (qsizetype i = 0; i < helpers.size(); ++i) helpers += children.values(helpers[i]);
  return helpers;
}

// The web engine's map view, counting the pages it is asked to load.
class CountingMapView : public WebMapView {
 public:
  using WebMapView::WebMapView;
  void Navigate(const QString& path) override {
    ++loads;
    WebMapView::Navigate(path);
  }
  static inline int loads = 0;
};

TEST(MapEngineGone, MapThatCannotComeBackIsNamedAndRefreshSaysSoAgain) {
  uitest::ProgramEnv env("MapEngineGone");
  std::filesystem::copy_file(testenv::binDir() / "Deutsch.txt",
                             std::filesystem::path(env.Exe().toStdString()) / "Deutsch.txt",
                             std::filesystem::copy_options::overwrite_existing);
  uitest::LiveMap live(
      env, QStringLiteral("[GUI]\r\nFirst=0\r\nRoute=1\r\nBeep=0\r\nLang=1\r\n[MAP]\r\nMapzoom=12\r\n"));
  const QString stopped =
      QStringLiteral("Die Karte ist ausgefallen. Starten Sie das Programm neu, um sie wieder anzuzeigen.");
  InstallMapViewFactory([](QWidget* parent) { return std::make_unique<CountingMapView>(parent); });
  {
    TFormMain f;
    f.show();
    ASSERT_TRUE(mapweb::WaitFor([&] { return f.PageLoaded; }));
    QWebEnginePage* page = qobject_cast<QWebEngineView*>(f.MapBrowser()->Widget())->page();
    ASSERT_GT(page->renderProcessPid(), 0);

    // The hang-up, as it reaches the helpers.
    const QList<pid_t> helpers = EngineHelpers();
    ASSERT_FALSE(helpers.isEmpty());
    for (pid_t pid : helpers) ::kill(pid, SIGHUP);
    ASSERT_TRUE(mapweb::WaitFor([&] { return f.StatusText(3) == stopped; })) << f.StatusText(3).toStdString();
    EXPECT_FALSE(f.PageLoaded);
    // The settings keep the zoom last known; nothing waits for the page.
    EXPECT_EQ(f.GetZoomValue(), 12);
    // No page is tried by itself again.
    const int loads = CountingMapView::loads;
    QTest::qWait(1000);
    EXPECT_EQ(CountingMapView::loads, loads);

    // Refresh tries once more and says it again, also over a reason shown.
    f.SetStatusText(2, uibuild::Str(168));
    f.SetStatusText(3, QStringLiteral("a reason"));
    ASSERT_EQ(f.StatusText(3), QStringLiteral("a reason"));
    QTest::mouseClick(f.btnRefresh, Qt::LeftButton);
    EXPECT_EQ(CountingMapView::loads, loads + 1);
    EXPECT_EQ(f.StatusText(3), stopped);
    QTest::qWait(1000);
    EXPECT_EQ(CountingMapView::loads, loads + 1);
    EXPECT_EQ(f.StatusText(3), stopped);
    EXPECT_FALSE(f.PageLoaded);
  }
  InstallMapViewFactory(nullptr);
}

}  // namespace
