// The map when the web engine can no longer start a process for its page:
// its helper processes have ended under the program (a hang-up that reached
// them, or the system ending them). The status bar says that the map has
// stopped, in the chosen language, nothing waits for the page, and Refresh
// says so again. Alone in its program: once the helpers have gone, no page
// shows in this process any more.
#include <gtest/gtest.h>

#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <csignal>
#include <filesystem>

#include "Livemap.h"
#include "Mainform.h"
#include "Mapwebenv.h"
#include "Uibuild.h"
#include "Uitestenv.h"
#include "Webmapview.h"

namespace {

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

    // A hang-up, as it reaches the helpers.
    const QList<pid_t> helpers = mapweb::EngineHelpers();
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
