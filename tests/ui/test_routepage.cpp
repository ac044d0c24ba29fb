// The route page with real widgets, the real route store and real files;
// the map calls recorded by a fake map view.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QStyle>
#include <QScrollBar>
#include <QHeaderView>
#include <QTimer>
#include <functional>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <random>

#include "Fakehttp.h"
#include "Frmrouteeditor.h"
#include "Routewindow.h"
#include "Shellopen.h"
#include "Testenv.h"
#include "Textfmt.h"
#include "Utility.h"

namespace {

using routetest::RouteWindow;
using Icon = UiServices::Icon;
namespace fs = std::filesystem;

// S builds the text "S" followed by the number, the form in which the tests expect message,
// caption, status and filter texts.
QString S(int n) { return QStringLiteral("S%1").arg(n); }
// Q turns a filesystem path into the QString form that the fake file dialogs hand back as an
// answer.
QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }
// Runs a command through the shell with its output and errors discarded and returns std::system's
// status. The GPX test needs zero from both xmllint and gpsbabel.
int Shell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

using RoutePage = RouteWindow;

// ---------------------------------------------------------------------------
// list, totals, turns

TEST_F(RoutePage, LegsTotalsAndTurnsOfThreePoints) {
  // Points put straight into the store appear in the list only once FillRouteList runs. With its
  // first argument true, the turns are computed and the map gets one rte_DrawArrows call.
  mapstores::AddRoutePoint("a", 48.0, 11.0);
  mapstores::AddRoutePoint("b", 48.0, 11.1);
  mapstores::AddRoutePoint("c", 48.1, 11.1);
  routeStorage.SetTurn(2, ttSharpLeft);
  page().FillRouteList(true, false);

  // 0.1 degree of latitude gives 11.13194 km. 0.1 degree of longitude at 48 degrees north is about
  // 11.132 × cos 48° ≈ 7.449, shown as 7.44872. The total is their sum, 18.58066, and the first
  // row's leg is 0.
  const char* legs[] = {"0", "7.44872", "11.13194"};
  const char* totals[] = {"0", "7.44872", "18.58066"};
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(Cell(r, TRoutePage::colNumber), QString::number(r + 1));
    EXPECT_EQ(Cell(r, TRoutePage::colLeg), QLatin1String(legs[r]));
    EXPECT_EQ(Cell(r, TRoutePage::colTotal), QLatin1String(totals[r]));
    EXPECT_EQ(Cell(r, TRoutePage::colAltitude), QStringLiteral("0"));
  }
  EXPECT_EQ(Cell(1, TRoutePage::colLng), QStringLiteral("11.1"));
  EXPECT_EQ(page().TotalRouteDistance->text(), QStringLiteral("18.58066 KM"));
  EXPECT_NEAR(f->RouteTotalKm, 18.58066, 1e-9);
  // The middle point's heading goes from east (90) to north (0). That is a change of -90, or 270
  // after wrapping, which falls in the 248–292 sector of ttLeft.
  EXPECT_EQ(routeStorage.At(0)->Turn, ttStraight);
  EXPECT_EQ(routeStorage.At(1)->Turn, ttLeft);   // east, then north
  EXPECT_EQ(routeStorage.At(2)->Turn, ttSharpLeft);  // the last keeps its turn
  EXPECT_EQ(map->scripts, QStringList{QStringLiteral("rte_DrawArrows()")});
}

// A point on the equator or the prime meridian is a place like any other.
TEST_F(RoutePage, LegFromAPointAtLatitudeZero) {
  // On the equator cos 0 is 1, so 0.1 degree of longitude is as long as 0.1 degree of latitude,
  // 11.13194 km. The third point, at the prime meridian, must still give a leg of its own.
  Route({{0.0, 10.0}, {0.0, 10.1}, {1.0, 0.0}});
  EXPECT_EQ(Cell(1, TRoutePage::colLeg), QStringLiteral("11.13194"));
  EXPECT_NE(Cell(2, TRoutePage::colLeg), Cell(1, TRoutePage::colLeg));
}

TEST(RouteTurns, EverySectorEdge) {
  // Each pair is a heading change in degrees and its expected turn. The pairs are the first and
  // last degree of each 45-degree sector centred on 0, 45, 90 and so on, so 22/23, 67/68 and the
  // rest are where the result switches. 360 falls back to straight.
  const std::pair<int, TurnType> edges[] = {
      {0, ttStraight},      {22, ttStraight},     {23, ttSlightRight}, {67, ttSlightRight},
      {68, ttRight},        {112, ttRight},       {113, ttSharpRight}, {157, ttSharpRight},
      {158, ttUTurn},       {202, ttUTurn},       {203, ttSharpLeft},  {247, ttSharpLeft},
      {248, ttLeft},        {292, ttLeft},        {293, ttSlightLeft}, {337, ttSlightLeft},
      {338, ttStraight},    {360, ttStraight},
  };
  // The failing degree is streamed into the message, so a broken edge names itself.
  for (auto [d, turn] : edges) EXPECT_EQ(TRoutePage::TurnOfHeadingChange(d), turn) << d;
}

// All four turns are first forced to ttUTurn, so any turn that the arrow calculation recomputes
// stands out.
TEST_F(RoutePage, OnlyNewArrowsWhenAskedSo) {
  Route({{48.0, 11.0}, {48.0, 11.1}, {48.1, 11.1}, {48.1, 11.0}});
  for (int i = 0; i < 4; ++i) routeStorage.SetTurn(i, ttUTurn);
  page().chkGenArrows->setChecked(true);
  page().CalcRouteArrows(true);  // automatic: nothing
  for (int i = 0; i < 4; ++i) EXPECT_EQ(routeStorage.At(i)->Turn, ttUTurn) << i;
  // With false, only index 2 is recomputed. Its heading goes from north (0) to west (270), a
  // change of 270, which gives ttLeft. The points on either side keep ttUTurn.
  page().CalcRouteArrows(false);  // only the point before the last
  EXPECT_EQ(routeStorage.At(1)->Turn, ttUTurn);
  EXPECT_EQ(routeStorage.At(2)->Turn, ttLeft);  // north, then west
  EXPECT_EQ(routeStorage.At(3)->Turn, ttUTurn);
}

TEST_F(RoutePage, KilometresAndMiles) {
  // Unit 0 is kilometres and unit 1 is miles: 10 km × 0.621371 = 6.21371.
  page().ShowRouteDistance(0, 10.0);
  EXPECT_EQ(page().TotalRouteDistance->text(), QStringLiteral("10 KM"));
  page().ShowRouteDistance(1, 10.0);
  EXPECT_EQ(page().TotalRouteDistance->text(), QStringLiteral("6.21371 Mile"));
  // Unit -1 is shown as kilometres, and 1.234567 becomes 1.23456: the fifth decimal is cut off,
  // not rounded up.
  page().ShowRouteDistance(-1, 1.234567);
  EXPECT_EQ(page().TotalRouteDistance->text(), QStringLiteral("1.23456 KM"));
  page().ShowRouteDistance(2, 99.0);  // no such unit: the label stays
  EXPECT_EQ(page().TotalRouteDistance->text(), QStringLiteral("1.23456 KM"));
  // The unit box rewrites a known total.
  f->RouteTotalKm = 10.0;
  page().cmbLengthUnitChange(1);
  EXPECT_EQ(page().TotalRouteDistance->text(), QStringLiteral("6.21371 Mile"));
}

TEST_F(RoutePage, UnknownTurnsShowAndSaveAsNotSet) {
  mapstores::AddRoutePoint("a", 48.0, 11.0);
  // 12 is outside the known turn values, and filling the list puts ttNone in its place.
  routeStorage.SetTurn(0, 12);
  page().FillRouteList(false, false);
  EXPECT_EQ(routeStorage.At(0)->Turn, ttNone);
}

// ---------------------------------------------------------------------------
// selection and deletion

TEST_F(RoutePage, ClickingARowJumpsTheMapThere) {
  // One selected row sends one rte_jumpToPoint for that row. Its second argument follows
  // apConfig->CenterPSel.
  Route({{1, 1}, {2, 2}, {3, 3}});
  apConfig->CenterPSel = false;
  Select({2});
  EXPECT_EQ(map->scripts, QStringList{QStringLiteral("rte_jumpToPoint(2,false)")});
  map->scripts.clear();
  apConfig->CenterPSel = true;
  page().SelectRoutePoint(0);
  EXPECT_EQ(map->scripts, QStringList{QStringLiteral("rte_jumpToPoint(0,true)")});
  // Two rows: no jump.
  map->scripts.clear();
  // Adding a second selected row to row 0 makes a multi-row selection, and no jump is sent for it.
  page().lvRoute->topLevelItem(1)->setSelected(true);
  EXPECT_TRUE(map->scripts.isEmpty());
}

TEST_F(RoutePage, DeleteGoesInRowOrder) {
  // Rows 3 and 1 are selected in that order, but deletion goes up the rows. Once row 1 is gone,
  // old row 3 is at index 2, hence rte_deletePoint(1) then rte_deletePoint(2). Names 0, 2 and 4
  // remain, so index 1 holds "2".
  Route({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}});
  page().lvRoute->clearSelection();
  page().lvRoute->topLevelItem(3)->setSelected(true);  // clicked first
  page().lvRoute->topLevelItem(1)->setSelected(true);
  map->scripts.clear();
  page().bgRouteTable_DeleteClick();
  EXPECT_EQ(map->scripts, (QStringList{QStringLiteral("rte_deletePoint(1)"), QStringLiteral("rte_deletePoint(2)"),
                                       QStringLiteral("rte_DrawArrows()")}));
  ASSERT_EQ(routeStorage.Count(), 3u);
  EXPECT_EQ(routeStorage.At(1)->Name, QStringLiteral("2"));
  // The last deletion was at position 2, so the current row becomes 1.
  EXPECT_EQ(CurrentRow(), 1);  // the row before the last deleted position
  // Nothing selected: nothing happens.
  page().lvRoute->clearSelection();
  map->scripts.clear();
  page().bgRouteTable_DeleteClick();
  EXPECT_TRUE(map->scripts.isEmpty());
  EXPECT_EQ(routeStorage.Count(), 3u);
}

TEST_F(RoutePage, ClearEmptiesRouteAndTotal) {
  Route({{48.0, 11.0}, {48.0, 11.1}});
  // This clear empties the store, the list, the total label and RouteTotalKm together, and ends
  // with rte_deleteAllPoints on the map.
  page().bgRouteTableItems3Click();
  EXPECT_EQ(routeStorage.Count(), 0u);
  EXPECT_EQ(page().RowCount(), 0);
  EXPECT_EQ(page().TotalRouteDistance->text(), QStringLiteral("0 KM"));
  EXPECT_EQ(f->RouteTotalKm, 0.0);
  EXPECT_EQ(map->scripts.last(), QStringLiteral("rte_deleteAllPoints()"));
}

// ---------------------------------------------------------------------------
// inserts and the loop

TEST_F(RoutePage, InsertBesideAPointByZoom) {
  // The offset for an insert beside a point, by map zoom: 0.1 up to zoom 6, 0.01 for 7–11, 0.001
  // for 12–19 and 0.0001 at 20. Both ends of each band are listed.
  const std::pair<int, double> zooms[] = {{3, 0.1},   {6, 0.1},    {7, 0.01},   {11, 0.01},
                                          {12, 0.001}, {15, 0.001}, {19, 0.001}, {20, 0.0001}};
  for (auto [zoom, offset] : zooms) {
    SCOPED_TRACE(zoom);
    // Each zoom starts from a fresh five-point route, so the new point's name is "5" every time.
    mapstores::ClearAll();
    Route({{48.0, 11.0}, {48.5, 11.5}, {49.0, 12.0}, {49.5, 12.5}, {50.0, 13.0}});
    // The fake map answers the getZoomValue() query with this "result" value.
    map->values[QStringLiteral("result")] = QString::number(zoom);
    Select({2});
    map->scripts.clear();
    page().mnuAddlvPointClick();
    ASSERT_EQ(routeStorage.Count(), 6u);
    // The new point goes in front of the selected row 2, at that row's position minus the offset
    // in both coordinates. For zoom 12 that is (48.999, 11.999). The old row 2 moves to index 3.
    const RouteWpt& p = *routeStorage.At(2);
    EXPECT_EQ(p.Name, QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(p.Latitude, 49.0 - offset);
    EXPECT_DOUBLE_EQ(p.Longitude, 12.0 - offset);
    EXPECT_EQ(routeStorage.At(3)->Name, QStringLiteral("2"));
    EXPECT_EQ(CurrentRow(), 2);
    // The order of map calls: the zoom query, the insert at index 2 with the position formatted by
    // FloatToQStr, the arrow redraw, then the marker for the new point.
    EXPECT_EQ(map->scripts,
              (QStringList{QStringLiteral("getZoomValue()"),
                           QStringLiteral("rte_insertLatLng(%1,%2,2)")
                               .arg(textfmt::FloatToQStr(49.0 - offset), textfmt::FloatToQStr(12.0 - offset)),
                           QStringLiteral("rte_DrawArrows()"), QStringLiteral("rte_showNewMarker(2,\"New routepoint\")")}));
  }
}

TEST_F(RoutePage, NewPointsTakeTheNextFreeNumber) {
  // Names 0, 5, 6, x and y: the names that are not numbers are ignored, and the new point gets 7,
  // one above the highest number, not the gap at 1.
  mapstores::AddRoutePoint("0", 1, 1);
  mapstores::AddRoutePoint("5", 2, 2);
  mapstores::AddRoutePoint("6", 3, 3);
  mapstores::AddRoutePoint("x", 4, 4);
  mapstores::AddRoutePoint("y", 5, 5);
  page().FillRouteList(false, false);
  map->values[QStringLiteral("result")] = QStringLiteral("15");
  Select({0});
  page().mnuAddlvPointClick();
  EXPECT_EQ(routeStorage.At(0)->Name, QStringLiteral("7"));
}

TEST_F(RoutePage, InsertAtTheMouse) {
  Route({{1, 1}, {2, 2}, {3, 3}});
  // The mouse position comes back as "result" for latitude and "result2" for longitude after
  // GetMousePos(). The point is inserted before the selected row 1 and named 3, because 0 to 2 are
  // taken.
  map->values[QStringLiteral("result")] = QStringLiteral("1.5");
  map->values[QStringLiteral("result2")] = QStringLiteral("1.25");
  Select({1});
  map->scripts.clear();
  page().mnuAddPointClick();
  ASSERT_EQ(routeStorage.Count(), 4u);
  EXPECT_EQ(routeStorage.At(1)->Name, QStringLiteral("3"));
  EXPECT_DOUBLE_EQ(routeStorage.At(1)->Latitude, 1.5);
  EXPECT_DOUBLE_EQ(routeStorage.At(1)->Longitude, 1.25);
  EXPECT_EQ(map->scripts.mid(0, 2), (QStringList{QStringLiteral("GetMousePos()"), QStringLiteral("rte_insert(1)")}));
  EXPECT_EQ(CurrentRow(), 1);

  // No page loaded: the position cannot be read, nothing happens.
  f->PageLoaded = false;
  Select({0});
  page().mnuAddPointClick();
  EXPECT_EQ(routeStorage.Count(), 4u);
}

// At the limit the store is asked first and the page is told nothing.
TEST_F(RoutePage, InsertsAtTheLimitTellThePageNothing) {
  std::vector<std::pair<double, double>> points;
  // 100 points fill the store to the count the test treats as its limit. The assertions below
  // check the count stays 100 after each action.
  for (int i = 0; i < 100; ++i) points.emplace_back(40.0 + i * 0.01, 10.0 + i * 0.01);
  Route(points);
  map->values[QStringLiteral("result")] = QStringLiteral("15");
  map->values[QStringLiteral("result2")] = QStringLiteral("11");
  // Each of the four adding actions must leave the count at 100, send no rte_ script and show
  // exactly one S(136) information message, with no editor dialog opened.
  for (auto action : {&TRoutePage::mnuAddPointClick, &TRoutePage::mnuAddlvPointClick,
                      &TRoutePage::mnuCloseLoopClick, &TRoutePage::bgRouteTable_AddClick}) {
    Select({5});
    map->scripts.clear();
    env.services.messages.clear();
    (page().*action)();
    EXPECT_EQ(routeStorage.Count(), 100u);
    for (const QString& s : map->scripts) EXPECT_FALSE(s.startsWith(QStringLiteral("rte_"))) << s.toStdString();
    ASSERT_EQ(env.services.messages.size(), 1u);
    EXPECT_EQ(env.services.messages[0].text, S(136));
    EXPECT_EQ(env.services.messages[0].icon, Icon::Information);
  }
  EXPECT_EQ(env.services.dialogsShown, 0);
}

TEST_F(RoutePage, CloseLoopNeedsDistanceAndFourPoints) {
  // The loop closes only when the last point is more than 0.0001 from the first in both latitude
  // and longitude. Being within 0.0001 in either one blocks it, as the second and third cases
  // show.
  struct Case {
    double lastLat, lastLng;
    bool closes;
  } const cases[] = {
      {48.5, 11.5, true},
      {47.9999, 11.5, false},     // within 0.0001 in latitude
      {48.5, 10.99995, false},    // within 0.0001 in longitude
      {47.99985, 10.99985, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastLat);
    mapstores::ClearAll();
    Route({{48.0, 11.0}, {48.2, 11.2}, {48.3, 11.3}, {c.lastLat, c.lastLng}});
    // Both popup handlers decide the enabled state, so each is run before its menu item is read.
    page().pmnuRoutePopup();
    EXPECT_EQ(page().mnuCloseLoop2->isEnabled(), c.closes);
    page().mnuMapPopup();
    EXPECT_EQ(page().mapMenu.mnuCloseLoop->isEnabled(), c.closes);
    EXPECT_TRUE(page().mapMenu.mnuCloseLoop->isVisible());
    page().mnuCloseLoopClick();
    ASSERT_EQ(routeStorage.Count(), c.closes ? 5u : 4u);
    if (!c.closes) continue;
    // The closing point is the first point moved by -0.0001 in both coordinates, appended as index
    // 4 and named 4. It is sent as rte_insertLatLng and becomes the current row.
    EXPECT_DOUBLE_EQ(routeStorage.At(4)->Latitude, 48.0 - 0.0001);
    EXPECT_DOUBLE_EQ(routeStorage.At(4)->Longitude, 11.0 - 0.0001);
    EXPECT_EQ(routeStorage.At(4)->Name, QStringLiteral("4"));
    EXPECT_EQ(map->scripts.front(), QStringLiteral("rte_insertLatLng(47.9999,10.9999,4)"));
    EXPECT_EQ(CurrentRow(), 4);
  }
  // Three points: the menus stay disabled wherever they lie.
  mapstores::ClearAll();
  // With only three points, the last point being far from the first still leaves both close-loop
  // items disabled.
  Route({{48.0, 11.0}, {48.2, 11.2}, {48.5, 11.5}});
  page().pmnuRoutePopup();
  EXPECT_FALSE(page().mnuCloseLoop2->isEnabled());
  page().mnuMapPopup();
  EXPECT_FALSE(page().mapMenu.mnuCloseLoop->isEnabled());
}

TEST_F(RoutePage, PopupRules) {
  // With an empty route, the map menu hides adding and closing but still shows the altitude-chart
  // item, and the list menu hides the elevation query.
  page().mnuMapPopup();
  EXPECT_FALSE(page().mapMenu.mnuAddPoint->isVisible());
  EXPECT_FALSE(page().mapMenu.mnuCloseLoop->isVisible());
  EXPECT_TRUE(page().mapMenu.mnuShowAltChart->isVisible());
  page().pmnuRoutePopup();
  EXPECT_FALSE(page().mnuGetElevation->isVisible());

  Route({{1, 1}, {2, 2}});
  // The chart item's check mark follows apConfig->Altchart when the menu opens.
  apConfig->Altchart = kAltchartShown;
  page().mnuMapPopup();
  EXPECT_TRUE(page().mapMenu.mnuAddPoint->isVisible());
  EXPECT_TRUE(page().mapMenu.mnuGetZoom->isVisible());
  // Modify and delete appear in the map menu only once a row is selected.
  EXPECT_FALSE(page().mapMenu.mnuModifylvPoint->isVisible());  // nothing selected
  EXPECT_TRUE(page().mapMenu.mnuShowAltChart->isChecked());
  apConfig->Altchart = 0;
  Select({1});
  page().mnuMapPopup();
  EXPECT_TRUE(page().mapMenu.mnuModifylvPoint->isVisible());
  EXPECT_TRUE(page().mapMenu.mnuDeletePoint->isVisible());
  page().pmnuRoutePopup();
  EXPECT_TRUE(page().mnuAddlvPoint->isVisible());
  EXPECT_TRUE(page().mnuDeletelvPoint->isVisible());
  EXPECT_TRUE(page().mnuGetElevation->isVisible());

  // In waypoint mode every route item of the map menu is hidden. The list menu drops adding but
  // keeps deleting.
  f->Mode = omWaypoint;
  page().mnuMapPopup();
  for (QAction* a : {page().mapMenu.mnuAddPoint, page().mapMenu.mnuModifylvPoint, page().mapMenu.mnuDeletePoint,
                     page().mapMenu.mnuCloseLoop, page().mapMenu.mnuShowAltChart, page().mapMenu.mnuGetZoom})
    EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
  page().pmnuRoutePopup();
  EXPECT_FALSE(page().mnuAddlvPoint->isVisible());
  EXPECT_TRUE(page().mnuDeletelvPoint->isVisible());
}

// ---------------------------------------------------------------------------
// the dialog

TEST_F(RoutePage, AddThroughTheDialog) {
  Route({{48.0, 11.0}, {48.0, 11.1}});
  // onDialog stands in for running the modal editor: it gets the dialog, fills it, presses OK and
  // returns the result. The editor is reachable through FormRouteEditor only while it is open.
  env.services.onDialog = [](QDialog& d) {
    auto& e = dynamic_cast<TFormRouteEditor&>(d);
    EXPECT_EQ(FormRouteEditor, &e);
    EXPECT_EQ(e.windowTitle(), S(146));
    EXPECT_EQ(e.edtLat->text(), QStringLiteral("0"));
    // A title with a quote and </script> is stored as typed. The map call carries only the
    // position and the number 3. The longitude's spaces around 11.1 are accepted.
    e.edtTitle->setText(QStringLiteral("Peak \"</script>"));
    e.edtLat->setText(QStringLiteral("48.1"));
    e.edtLon->setText(QStringLiteral(" 11.1 "));
    e.cbbTurn->setCurrentIndex(ttRight);
    e.btnOk->click();
    return e.result();
  };
  page().bgRouteTable_AddClick();
  EXPECT_EQ(FormRouteEditor, nullptr);
  ASSERT_EQ(routeStorage.Count(), 3u);
  EXPECT_EQ(routeStorage.At(2)->Name, QStringLiteral("Peak \"</script>"));
  EXPECT_EQ(map->scripts.front(), QStringLiteral("rte_addPoint(48.1,11.1,3)"));
  // Adding the new point recomputes the turn of the point before it: east then north gives ttLeft.
  EXPECT_EQ(routeStorage.At(1)->Turn, ttLeft);  // the point before the new one
}

TEST_F(RoutePage, EditorKeepsBadInput) {
  Route({{48.0, 11.0}});
  int clicks = 0;
  // The callback runs once while OK is pressed many times, so a rejected OK leaves the editor open
  // (result 0) and lets the same dialog be corrected.
  env.services.onDialog = [&](QDialog& d) {
    auto& e = dynamic_cast<TFormRouteEditor&>(d);
    e.edtTitle->setText(QString(40, QLatin1Char('x')));
    // Typing 40 characters leaves 32 in the title field.
    EXPECT_EQ(e.edtTitle->text().size(), 32);
    e.edtTitle->clear();
    // An empty title is refused without a message. The five messages counted at the end are the
    // taken title and the four bad latitudes.
    e.btnOk->click();  // empty title
    ++clicks;
    EXPECT_EQ(e.result(), 0);
    e.edtTitle->setText(QStringLiteral("0"));  // taken
    e.btnOk->click();
    EXPECT_EQ(e.result(), 0);
    e.edtTitle->setText(QStringLiteral("new"));
    // Text, a latitude above 90, an overflowing number and an empty field are each refused.
    for (const char* bad : {"abc", "91", "1e999", ""}) {
      e.edtLat->setText(QLatin1String(bad));
      e.btnOk->click();
      EXPECT_EQ(e.result(), 0) << bad;
    }
    e.edtLat->setText(QStringLiteral("-12.5"));
    e.btnOk->click();
    return e.result();
  };
  page().bgRouteTable_AddClick();
  EXPECT_EQ(clicks, 1);
  ASSERT_EQ(routeStorage.Count(), 2u);
  EXPECT_DOUBLE_EQ(routeStorage.At(1)->Latitude, -12.5);
  EXPECT_EQ(env.services.messages.size(), 5u);  // the taken title, four bad latitudes
}

TEST_F(RoutePage, ModifyThroughTheDialog) {
  Route({{48.0, 11.0}, {48.0, 11.1}, {48.1, 11.1}});
  // The selected point's turn and elevation are set so that the editor's opening values, and their
  // survival after the edit, can be checked.
  routeStorage.SetTurn(1, ttUTurn);
  routeStorage.SetElevation(1, 77);
  Select({1});
  map->navigated.clear();
  env.services.onDialog = [](QDialog& d) {
    auto& e = dynamic_cast<TFormRouteEditor&>(d);
    EXPECT_EQ(e.edtTitle->text(), QStringLiteral("1"));
    EXPECT_EQ(e.edtLon->text(), QStringLiteral("11.1"));
    EXPECT_EQ(e.cbbTurn->currentIndex(), int(ttUTurn));
    // A title held by another point is refused, and the store is left untouched until OK succeeds.
    e.edtTitle->setText(QStringLiteral("2"));  // another point's title: refused, stays open
    e.btnOk->click();
    EXPECT_EQ(e.result(), 0);
    EXPECT_EQ(routeStorage.At(1)->Name, QStringLiteral("1"));
    e.edtTitle->setText(QStringLiteral("Middle"));
    e.edtLat->setText(QStringLiteral("48.05"));
    e.btnOk->click();
    return e.result();
  };
  page().lvRouteDblClick();
  EXPECT_EQ(routeStorage.At(1)->Name, QStringLiteral("Middle"));
  EXPECT_DOUBLE_EQ(routeStorage.At(1)->Latitude, 48.05);
  // With the altitude chart off, no elevation is queried, so the stored 77 stays.
  EXPECT_EQ(routeStorage.At(1)->Elevation, 77);  // chart off: no query
  EXPECT_EQ(Cell(1, TRoutePage::colTitle), QStringLiteral("Middle"));
  // A successful edit regenerates the map once, counted as one navigation.
  EXPECT_EQ(map->navigated.size(), 1);  // the map is regenerated
  ASSERT_EQ(env.services.messages.size(), 1u);
}

// ---------------------------------------------------------------------------
// the page's controls pressed through their widgets and actions, so that a
// lost connection fails

class RouteControls : public RouteWindow {
 protected:
  // The window is shown at 1000×700 and events are processed, so the widgets are laid out before
  // they are clicked. Every zoom query answers 15, an offset of 0.001.
  void SetUp() override {
    RouteWindow::SetUp();
    apConfig->VersionCheck = false;
    f->resize(1000, 700);
    f->show();
    QCoreApplication::processEvents();
    map->values[QStringLiteral("result")] = QStringLiteral("15");
  }
  // The dialog answers with this title and position.
  void AnswerDialog(const QString& title, const QString& lat = {}, const QString& lng = {}) {
    // The strings are captured by value so they outlive this call. An empty latitude or longitude
    // leaves that field as the editor opened it.
    env.services.onDialog = [=](QDialog& d) {
      auto& e = dynamic_cast<TFormRouteEditor&>(d);
      e.edtTitle->setText(title);
      if (!lat.isEmpty()) e.edtLat->setText(lat);
      if (!lng.isEmpty()) e.edtLon->setText(lng);
      e.btnOk->click();
      return e.result();
    };
  }
  // Opens the menu as a right click does (its popup handler runs), reads
  // which items it offers and closes it again.
  QStringList Offered(QMenu* menu) {
    // Only visible and enabled actions are listed, in menu order, so the expected lists below
    // depend on that order.
    menu->popup(f->mapToGlobal(QPoint(200, 200)));
    QStringList names;
    for (QAction* a : menu->actions())
      if (a->isVisible() && a->isEnabled()) names << a->objectName();
    menu->hide();
    return names;
  }
  QStringList Names() {
    QStringList names;
    // The names in store order, which is how the tests read inserts and deletes.
    for (std::size_t i = 0; i < routeStorage.Count(); ++i) names << routeStorage.At(i)->Name;
    return names;
  }
};

TEST_F(RouteControls, TableButtonsAndDoubleClick) {
  // The add button appends point "A" as the third point; the script carries its number, 3.
  Route({{48.0, 11.0}, {48.2, 11.2}});
  AnswerDialog(QStringLiteral("A"), QStringLiteral("48.5"), QStringLiteral("11.5"));
  QTest::mouseClick(page().tbRouteTableAdd, Qt::LeftButton);
  EXPECT_EQ(Names(), (QStringList{"0", "1", "A"}));
  EXPECT_TRUE(map->scripts.contains(QStringLiteral("rte_addPoint(48.5,11.5,3)")));

  Select({1});
  AnswerDialog(QStringLiteral("B"));
  QTest::mouseClick(page().tbRouteTableMod, Qt::LeftButton);
  EXPECT_EQ(Names(), (QStringList{"0", "B", "A"}));
  f->PageLoaded = true;  // the edit regenerated the page; as if it had loaded

  // A double click on a row edits that row.
  QTreeWidget* list = page().lvRoute;
  AnswerDialog(QStringLiteral("C"));
  const QPoint row0 = list->visualItemRect(list->topLevelItem(0)).center();
  // A real double click: press and release, then the double click.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row0);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row0);
  EXPECT_EQ(Names(), (QStringList{"C", "B", "A"}));
  // Three editors in all, from add, modify and the double click, so the preceding click and the
  // double click together opened just one.
  EXPECT_EQ(env.services.dialogsShown, 3);
  f->PageLoaded = true;

  Select({1});
  map->scripts.clear();
  QTest::mouseClick(page().tbRouteTableDel, Qt::LeftButton);
  EXPECT_EQ(Names(), (QStringList{"C", "A"}));
  EXPECT_EQ(map->scripts.value(0), QStringLiteral("rte_deletePoint(1)"));

  // Clearing asks first because of the unsaved edits. The fake answers Yes so the clear goes
  // ahead.
  env.services.answer = UiServices::Yes;  // the edits above are unsaved work
  QTest::mouseClick(page().tbRouteTableClear, Qt::LeftButton);
  EXPECT_EQ(routeStorage.Count(), 0u);
  EXPECT_EQ(map->scripts.last(), QStringLiteral("rte_deleteAllPoints()"));
}

TEST_F(RouteControls, FileButtonsAndShowOnMap) {
  auto dir = testenv::scratchDir("route-controls");
  Route({{48.0, 11.0}, {48.0, 11.1}, {48.1, 11.1}});
  // The save dialog is answered with trip.rte, then the route is cleared and read back from the
  // same file, which must give three points again.
  env.services.saveAnswers.push_back(Q(dir / "trip.rte"));
  QTest::mouseClick(page().tbRouteSave, Qt::LeftButton);
  EXPECT_TRUE(fs::exists(dir / "trip.rte"));
  page().bgRouteTableItems3Click();
  env.services.openAnswers.push_back(Q(dir / "trip.rte"));
  QTest::mouseClick(page().tbRouteOpen, Qt::LeftButton);
  EXPECT_EQ(routeStorage.Count(), 3u);

  env.services.saveAnswers.push_back(Q(dir / "trip.gpx"));
  QTest::mouseClick(page().tbgRouteGPX, Qt::LeftButton);
  EXPECT_NE(testenv::readFile(dir / "trip.gpx").find("<rte>"), std::string::npos);

  // The KML export is made to write under the scratch folder through TEMP, and the shell opener is
  // swapped for one that records the path. Both are put back before the assertions run.
  const std::string oldTemp = std::getenv("TEMP") ? std::getenv("TEMP") : "";
  setenv("TEMP", dir.c_str(), 1);
  QStringList opened;
  auto previous = desktop::SetShellOpener([&](const QString& path) {
    opened << path;
    return true;
  });
  // The KML button is enabled by hand, and the export must hand exactly one existing file to the
  // opener.
  page().tbgRouteKML->setEnabled(true);  // as where a globe viewer is installed
  QTest::mouseClick(page().tbgRouteKML, Qt::LeftButton);
  desktop::SetShellOpener(previous);
  if (oldTemp.empty())
    unsetenv("TEMP");
  else
    setenv("TEMP", oldTemp.c_str(), 1);
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(fs::exists(opened[0].toStdString()));

  map->navigated.clear();
  // Unchecking the show-route box regenerates the map once.
  QTest::mouseClick(page().chkShowRoute, Qt::LeftButton);
  EXPECT_FALSE(page().chkShowRoute->isChecked());
  EXPECT_EQ(map->navigated.size(), 1);

  // The length unit of the device settings page rewrites the total.
  f->pgSetTrevik->cmbLengthUnit->setCurrentIndex(1);
  EXPECT_TRUE(page().TotalRouteDistance->text().endsWith(QStringLiteral(" Mile")));
}

TEST_F(RouteControls, RouteListMenu) {
  FakeHttpClient http;
  // Every request gets the same elevation answer of 42.
  http.SetHandler([](const HttpRequest&) {
    return FakeHttpClient::Ok("<ElevationResponse>\n <status>OK</status>\n <result>\n  <elevation>42</elevation>\n"
                              " </result>\n</ElevationResponse>\n");
  });
  Route({{48.0, 11.0}, {48.2, 11.2}, {48.3, 11.3}, {48.5, 11.5}});
  QMenu* menu = page().pmnuRoute;
  // Without a selection the list menu offers only the elevation query and closing the loop;
  // selecting a row adds insert and delete.
  EXPECT_EQ(Offered(menu), (QStringList{"mnuGetElevation", "mnuCloseLoop2"}));
  Select({1});
  EXPECT_EQ(Offered(menu), (QStringList{"mnuAddlvPoint", "mnuDeletelvPoint", "mnuGetElevation", "mnuCloseLoop2"}));

  // At zoom 15 the new point lands 0.001 below row 1's latitude, in front of it, named 4.
  page().mnuAddlvPoint->trigger();  // beside row 1, at zoom 15
  EXPECT_EQ(Names(), (QStringList{"0", "4", "1", "2", "3"}));
  EXPECT_DOUBLE_EQ(routeStorage.At(1)->Latitude, 48.2 - 0.001);
  EXPECT_EQ(CurrentRow(), 1);

  page().mnuDeletelvPoint->trigger();
  EXPECT_EQ(Names(), (QStringList{"0", "1", "2", "3"}));

  // After the delete, the first point is (48, 11) and the last (48.5, 11.5), so the loop closes
  // with point 4 at 47.9999. That point is then within 0.0001 of the first, so the item is no
  // longer offered.
  page().mnuCloseLoop2->trigger();
  EXPECT_EQ(Names(), (QStringList{"0", "1", "2", "3", "4"}));
  EXPECT_DOUBLE_EQ(routeStorage.At(4)->Latitude, 48.0 - 0.0001);
  EXPECT_FALSE(Offered(menu).contains(QStringLiteral("mnuCloseLoop2")));  // closed now

  // One request per point of the five-point route; each row shows 42.
  page().mnuGetElevation->trigger();
  EXPECT_EQ(http.Requests().size(), 5u);
  EXPECT_EQ(Cell(2, TRoutePage::colAltitude), QStringLiteral("42"));
}

TEST_F(RouteControls, MapMenu) {
  Route({{48.0, 11.0}, {48.2, 11.2}, {48.3, 11.3}, {48.5, 11.5}});
  const TRouteMapMenu& m = page().mapMenu;
  // The map menu offers more than the list menu, and in this order; the selection adds modify and
  // delete.
  EXPECT_EQ(Offered(m.menu), (QStringList{"mnuAddPoint", "mnuGetZoom", "mnuCloseLoop", "mnuShowAltChart"}));
  Select({2});
  EXPECT_EQ(Offered(m.menu), (QStringList{"mnuAddPoint", "mnuModifylvPoint", "mnuDeletePoint", "mnuGetZoom",
                                          "mnuCloseLoop", "mnuShowAltChart"}));

  // Insert at the mouse, before the selected row.
  map->values[QStringLiteral("result")] = QStringLiteral("48.25");
  map->values[QStringLiteral("result2")] = QStringLiteral("11.25");
  // The mouse position becomes point 4, inserted before the selected row 2, which becomes the
  // current row.
  m.mnuAddPoint->trigger();
  EXPECT_EQ(Names(), (QStringList{"0", "1", "4", "2", "3"}));
  EXPECT_EQ(CurrentRow(), 2);

  AnswerDialog(QStringLiteral("M"));
  m.mnuModifylvPoint->trigger();
  EXPECT_EQ(Names(), (QStringList{"0", "1", "M", "2", "3"}));
  f->PageLoaded = true;  // the edit regenerated the page; as if it had loaded

  Select({2});
  m.mnuDeletePoint->trigger();
  EXPECT_EQ(Names(), (QStringList{"0", "1", "2", "3"}));

  m.mnuCloseLoop->trigger();
  EXPECT_EQ(Names(), (QStringList{"0", "1", "2", "3", "4"}));

  // The hidden "Calculate arrows" item still computes them.
  for (int i = 0; i < 5; ++i) routeStorage.SetTurn(i, ttNone);
  page().FillRouteList(false, false);
  m.mnuCalc->trigger();
  EXPECT_EQ(routeStorage.At(0)->Turn, ttStraight);
  EXPECT_NE(routeStorage.At(1)->Turn, ttNone);
}

// The track page's wand builds the route from the shown track.
TEST_F(RouteControls, TrackWandBuildsTheRoute) {
  Route({{1, 1}});
  // Track points are (latitude, longitude, altitude) triples. The wand replaces the one-point
  // route with the three points named 0–2, each with its track altitude.
  routetest::ShowTrackPoints(*f, {{47, 11, 5}, {48, 12, 6}, {49, 11, 7}});
  QTest::mouseClick(f->pgTrack->spdAutoGeneratorTrk, Qt::LeftButton);
  EXPECT_EQ(Names(), (QStringList{"0", "1", "2"}));
  EXPECT_EQ(routeStorage.At(2)->Elevation, 7);
}

// ---------------------------------------------------------------------------
// files

class RouteFiles : public RouteWindow {};

TEST_F(RouteFiles, SaveAndReopen) {
  auto dir = testenv::scratchDir("route-files");
  const QString file = Q(dir / "trip.rte");
  Route({{48.0, 11.0}, {48.0, 11.1}, {48.1, 11.1}});
  // An elevation and a turn are set so that reopening the file must bring them back.
  routeStorage.SetElevation(2, 512);
  routeStorage.SetTurn(1, ttLeft);
  env.services.saveAnswers.push_back(file);
  page().tbRouteSave->click();
  // A successful save puts S(2) in status field 1 and S(167) in field 2, names the file in the
  // window title, and asks through one dialog with filter S(139) and suffix rte.
  EXPECT_EQ(f->StatusText(1), S(2));
  EXPECT_EQ(f->StatusText(2), S(167));
  EXPECT_TRUE(f->windowTitle().endsWith(file));
  ASSERT_EQ(env.services.fileDialogs.size(), 1u);
  EXPECT_EQ(env.services.fileDialogs[0].filter, S(139));
  EXPECT_EQ(env.services.fileDialogs[0].defaultSuffix, QStringLiteral("rte"));

  page().bgRouteTableItems3Click();
  map->navigated.clear();
  env.services.openAnswers.push_back(file);
  page().tbRouteOpen->click();
  EXPECT_EQ(f->StatusText(2), S(167));
  ASSERT_EQ(page().RowCount(), 3);
  // Reopening restores the elevation, the totals and the turn, regenerates the map once, and shows
  // no message.
  EXPECT_EQ(Cell(2, TRoutePage::colAltitude), QStringLiteral("512"));
  EXPECT_EQ(Cell(2, TRoutePage::colTotal), QStringLiteral("18.58066"));
  EXPECT_EQ(routeStorage.At(1)->Turn, ttLeft);
  EXPECT_EQ(map->navigated.size(), 1);
  EXPECT_TRUE(env.services.messages.empty());
}

TEST_F(RouteFiles, DamagedFileLeavesTheRoute) {
  auto dir = testenv::scratchDir("route-damaged");
  Route({{48.0, 11.0}});
  f->SetTitleFile(QStringLiteral("/earlier/route.rte"));
  const QString title = f->windowTitle();
  // Text, twenty zero bytes and an empty file are each refused. Each gives S(168), one error
  // message, and leaves the one-point route and the earlier window title as they were.
  for (const std::string& bytes : {std::string("garbage"), std::string(20, '\0'), std::string()}) {
    testenv::writeFile(dir / "bad.rte", bytes);
    env.services.messages.clear();
    env.services.openAnswers.push_back(Q(dir / "bad.rte"));
    page().bgRouteFile_OpenClick();
    EXPECT_EQ(f->StatusText(2), S(168));
    ASSERT_EQ(env.services.messages.size(), 1u);
    EXPECT_EQ(env.services.messages[0].icon, Icon::Error);
    ASSERT_EQ(page().RowCount(), 1);
    EXPECT_EQ(Cell(0, TRoutePage::colLat), QStringLiteral("48"));
    // The route held is not the file's: the title does not name it.
    EXPECT_EQ(f->windowTitle(), title);
  }
  // Cancelled: nothing.
  page().bgRouteFile_OpenClick();
  EXPECT_EQ(page().RowCount(), 1);
}

TEST_F(RouteFiles, SavingAnEmptyRouteSaysSo) {
  // Saving an empty route shows S(119) under caption S(114) and opens no file dialog.
  page().bgRouteFile_SaveClick();
  EXPECT_EQ(f->StatusText(2), S(168));
  ASSERT_EQ(env.services.messages.size(), 1u);
  EXPECT_EQ(env.services.messages[0].caption, S(114));
  EXPECT_EQ(env.services.messages[0].text, S(119));
  EXPECT_TRUE(env.services.fileDialogs.empty());
  // A folder that is not there, under one only root may write: the failure
  // and the system's reason, as every save says it, and the missing folder.
  Route({{1, 1}});
  env.services.messages.clear();
  const QString title = f->windowTitle();
  // The save fails because the folder is missing. Status field 3 holds the system's ENOENT text,
  // and the message joins the failure, the path, that reason and the first missing folder,
  // "/nonexistent-dir". The title keeps its earlier file.
  env.services.saveAnswers.push_back(QStringLiteral("/nonexistent-dir/routes/x.rte"));
  page().tbRouteSave->click();
  EXPECT_EQ(f->StatusText(2), S(168));
  EXPECT_EQ(f->StatusText(3), QString::fromLocal8Bit(std::strerror(ENOENT)));
  ASSERT_EQ(env.services.messages.size(), 1u);
  EXPECT_EQ(env.services.messages[0].caption, S(115));
  EXPECT_EQ(env.services.messages[0].text, S(168) + QStringLiteral(": /nonexistent-dir/routes/x.rte\n") +
                                               QString::fromLocal8Bit(std::strerror(ENOENT)) +
                                               QStringLiteral(": /nonexistent-dir"));
  EXPECT_EQ(f->windowTitle(), title);
}

// GPX with and without Shift: valid GPX 1.1 that gpsbabel reads back.
TEST_F(RouteFiles, GpxExports) {
  auto dir = testenv::scratchDir("route-gpx");
  Route({{48.0, 11.0}, {48.0, 11.1}, {48.1, 11.1}});
  // Point 2 gets elevation 250 and a left turn, which the exported file is checked for.
  routeStorage.SetElevation(1, 250);
  routeStorage.SetTurn(1, ttLeft);
  const std::string schema = (testenv::fixturesDir() / "gpx-1.1.xsd").string();
  for (bool shift : {false, true}) {
    SCOPED_TRACE(shift);
    const fs::path file = dir / (shift ? "shift.gpx" : "plain.gpx");
    // With Shift held, the export also writes a <trk> and the turns as TL. Without it, neither
    // appears.
    env.services.shift = shift;
    env.services.saveAnswers.push_back(Q(file));
    page().tbgRouteGPX->click();
    EXPECT_EQ(f->StatusText(2), S(167));
    EXPECT_EQ(env.services.fileDialogs.back().filter, S(142));
    const std::string text = testenv::readFile(file);
    EXPECT_EQ(text.find("<trk>") != std::string::npos, shift);
    EXPECT_EQ(text.find("TL</turn>") != std::string::npos, shift);
    // Each file must validate against the GPX 1.1 schema in the fixtures, offline.
    EXPECT_EQ(Shell("xmllint --noout --nonet --schema '" + schema + "' '" + file.string() + "'"), 0);
    const fs::path csv = dir / "back.csv";
    // gpsbabel reads the GPX back as CSV. The second and third route points must be there with
    // their coordinates, and the second also with its name RPT002 and its elevation of 250.
    ASSERT_EQ(Shell("gpsbabel -r -i gpx -f '" + file.string() + "' -o unicsv -F '" + csv.string() + "'"), 0);
    const std::string back = testenv::readFile(csv);
    EXPECT_NE(back.find("2,48.000000,11.100000,\"RPT002\",250.0"), std::string::npos) << back;
    EXPECT_NE(back.find("3,48.100000,11.100000,"), std::string::npos) << back;
  }
  // An empty route asks nothing.
  env.services.answer = UiServices::Yes;
  page().bgRouteTableItems3Click();
  const std::size_t asked = env.services.fileDialogs.size();
  page().tbgRouteGPXClick();
  EXPECT_EQ(env.services.fileDialogs.size(), asked);
}

// ---------------------------------------------------------------------------
// a route from the track's points

class RouteBuilder : public RouteWindow {
 protected:
  // Each track point gets altitude 100 plus its index, so a route point's elevation tells which
  // track point it came from.
  void TrackPoints(const std::vector<std::pair<double, double>>& points) {
    std::vector<std::tuple<double, double, double>> shown;
    int i = 0;
    for (auto [lat, lng] : points) shown.emplace_back(lat, lng, 100 + i++);
    ShowTrackPoints(*f, shown);
  }
};

// A straight track northwards, 0.01 degrees a point, with some points moved
// east: spikes that the simplification keeps (with the points beside them)
// exactly when they stand out by more than its tolerance.
std::vector<std::pair<double, double>> SpikedTrack(int n, const std::map<int, double>& spikes) {
  // Point i lies at latitude 48 + 0.01·i, shifted east by its spike if it has one.
  std::vector<std::pair<double, double>> points;
  for (int i = 0; i < n; ++i) {
    const auto spike = spikes.find(i);
    points.emplace_back(48.0 + i * 0.01, 11.0 + (spike == spikes.end() ? 0.0 : spike->second));
  }
  return points;
}

// Which track points the route was built from, by latitude.
std::vector<int> RouteRows() {
  // Inverts the latitude formula: (48.37 - 48) / 0.01 rounds to 37. Rounding absorbs the
  // floating-point error.
  std::vector<int> rows;
  for (std::size_t i = 0; i < routeStorage.Count(); ++i)
    rows.push_back(int(std::lround((routeStorage.At(i)->Latitude - 48.0) / 0.01)));
  return rows;
}

// The first tolerance by the number of track points: 0.0005 degrees, 0.001
// above 600 points, 0.002 above 1500. A spike just below it goes, one just
// above it stays.
TEST_F(RouteBuilder, TheToleranceStartsByTheTrackLength) {
  // n = 600 still starts at 0.0005 and 601 at 0.001; 1500 still at 0.001 and 1501 at 0.002.
  struct Case {
    int n;
    double tolerance;
  } const cases[] = {{200, 0.0005}, {600, 0.0005}, {601, 0.001}, {1500, 0.001}, {1501, 0.002}, {3000, 0.002}};
  env.services.answer = UiServices::Yes;  // each built route replaces the last
  for (const Case& c : cases) {
    for (double offset : {-0.0001, 0.0001}) {
      SCOPED_TRACE(testing::Message() << c.n << " points, spike " << c.tolerance + offset);
      const int m = c.n / 2;
      // A single spike at the middle index m, 0.0001 below or above the tolerance. With 601
      // points, a spike of 0.0011 at 300 keeps rows 0, 299, 300, 301 and 600, while 0.0009 keeps
      // only 0 and 600.
      TrackPoints(SpikedTrack(c.n, {{m, c.tolerance + offset}}));
      page().GenerateRouteFromTrack();
      const std::vector<int> want =
          offset < 0 ? std::vector<int>{0, c.n - 1} : std::vector<int>{0, m - 1, m, m + 1, c.n - 1};
      EXPECT_EQ(RouteRows(), want);
      ASSERT_EQ(routeStorage.Count(), want.size());
      for (std::size_t i = 0; i < want.size(); ++i) {
        // Route points are renumbered from 0 whatever track point they came from.
        EXPECT_EQ(routeStorage.At(i)->Name, QString::number(i));
        EXPECT_EQ(routeStorage.At(i)->Elevation, 100 + want[i]);  // the track point's altitude
      }
      EXPECT_EQ(page().RowCount(), int(want.size()));
    }
  }
}

// 601 points start with 0.001; while more than 100 points stay, the tolerance
// grows by 0.0005. Spikes of 0.0012, 0.0014 and 0.0017 keep 113 points at
// 0.001; at 0.0015 only the twelve of 0.0017 stay (38 points). A step of
// 0.00025 would stop at 0.00125 (74 points), one of 0.001 at 0.002 (2).
TEST_F(RouteBuilder, SixHundredAndOnePointsGrowTheToleranceInSteps) {
  std::map<int, double> spikes;
  std::vector<int> want{0};
  int s = 0;
  // 37 spikes at rows 8, 24, … 584, cycling 0.0012, 0.0014 and 0.0017. Only the 12 spikes of
  // 0.0017 (s = 2, 5, … 35) go into want, with their two neighbours: 36 rows plus both ends makes
  // 38.
  for (int i = 8; i < 597; i += 16, ++s) {
    spikes[i] = s % 3 == 0 ? 0.0012 : s % 3 == 1 ? 0.0014 : 0.0017;
    if (s % 3 == 2) want.insert(want.end(), {i - 1, i, i + 1});
  }
  want.push_back(600);
  const std::vector<std::pair<double, double>> track = SpikedTrack(601, spikes);
  // The track is what the comment says of it.
  std::vector<double> x, y;
  for (auto [lat, lng] : track) x.push_back(lat), y.push_back(lng);
  // Runs the simplification alone with fresh keep flags and returns how many points it keeps.
  auto kept = [&](double t) {
    std::vector<std::int32_t> keep(x.size(), 0);
    return SimplifyPolyline(x.data(), y.data(), int(x.size()), t, keep.data());
  };
  // At 0.001 all 37 spikes stay: 111 + 2 = 113. At 0.00125 the 13 spikes of 0.0012 go: 72 + 2 =
  // 74. These checks pin the track before the page is tested.
  ASSERT_EQ(kept(0.001), 113);
  ASSERT_EQ(kept(0.00125), 74);
  ASSERT_EQ(kept(0.002), 2);

  TrackPoints(track);
  page().GenerateRouteFromTrack();
  EXPECT_EQ(RouteRows(), want);
  ASSERT_EQ(routeStorage.Count(), 38u);
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(routeStorage.At(i)->Name, QString::number(i));
    EXPECT_EQ(routeStorage.At(i)->Elevation, 100 + want[i]);
  }
}

// A track that keeps more than 100 points even after the 200 enlargements
// (the last run at 0.101): the route takes the first 100 kept points in track
// order. Spikes of 0.5 keep well over 100 points at any tolerance; lone
// spikes of 0.1008 and 0.1012 near the start tell the last three runs apart.
TEST_F(RouteBuilder, TooManyPointsAtTheLastToleranceFillTheRoute) {
  // The last tolerance is 0.001 + 200 × 0.0005 = 0.101. The 0.1008 spike stays at 0.1005 but goes
  // at 0.101. The 0.1012 spike stays at 0.101 but goes at 0.1015. So only the run at 0.101 gives
  // this first-100 list.
  std::map<int, double> spikes{{20, 0.1008}, {40, 0.5}, {70, 0.1012}};
  for (int i = 122; i < 599; i += 4) spikes[i] = 0.5;
  const std::vector<std::pair<double, double>> track = SpikedTrack(601, spikes);
  std::vector<double> x, y;
  for (auto [lat, lng] : track) x.push_back(lat), y.push_back(lng);
  // The first 100 kept rows in track order, after checking that more than 100 were kept at that
  // tolerance.
  auto first100 = [&](double t) {
    std::vector<std::int32_t> keep(x.size(), 0);
    EXPECT_GT(SimplifyPolyline(x.data(), y.data(), int(x.size()), t, keep.data()), 100) << t;
    std::vector<int> rows;
    for (int i = 0; i < 601 && rows.size() < 100; ++i)
      if (keep[std::size_t(i)]) rows.push_back(i);
    return rows;
  };
  const std::vector<int> want = first100(0.101);
  ASSERT_NE(first100(0.1005), want);
  ASSERT_NE(first100(0.1015), want);

  TrackPoints(track);
  page().GenerateRouteFromTrack();
  EXPECT_EQ(RouteRows(), want);
  ASSERT_EQ(routeStorage.Count(), 100u);
  EXPECT_EQ(routeStorage.At(99)->Name, QStringLiteral("99"));
  EXPECT_EQ(page().RowCount(), 100);
  // Filling the route from the first 100 shows no message.
  EXPECT_TRUE(env.services.messages.empty());
}

// Long winding tracks give, point for point, the route of the whole runs of
// the simplification, one for each tolerance step: with no step, some steps,
// and all 200 steps with more than 100 points left (the first 100 taken).
TEST_F(RouteBuilder, LongTracksGiveTheRouteOfTheRepeatedRuns) {
  struct Case {
    const char* name;
    int n;
    double stepSize, turn;
    int steps;  // as the runs go: 0, some, 200
  } const cases[] = {
      {"gentle", 3000, 0.00002, 0.1, 0},
      {"winding", 20000, 0.001, 0.3, 1},
      {"wild", 3000, 0.05, 2.5, 200},
  };
  env.services.answer = UiServices::Yes;  // each built route replaces the last
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fixed seed makes every run build the same tracks.
    std::mt19937 rng(5);
    std::vector<std::pair<double, double>> points;
    double lat = 48, lng = 11, heading = 0;
    for (int i = 0; i < c.n; ++i) {
      points.emplace_back(lat, lng);
      // rng() / 2^32 lies in [0, 1), so the heading drifts by up to half of turn either way each
      // step.
      heading += c.turn * (double(rng()) / 4294967296.0 - 0.5);
      lat += c.stepSize * std::cos(heading);
      lng += c.stepSize * std::sin(heading);
    }
    // The route builder's loop of whole runs.
    std::vector<double> x, y;
    for (auto [a, b] : points) x.push_back(a), y.push_back(b);
    std::vector<std::int32_t> keep(x.size(), 0);
    // Mirrors the builder's loop: the starting tolerance by track length, then +0.0005 while more
    // than MaxPoints stay, at most 200 times, clearing the keep flags before each run.
    double tolerance = c.n > 1500 ? 0.002 : c.n > 600 ? 0.001 : 0.0005;
    int kept = SimplifyPolyline(x.data(), y.data(), c.n, tolerance, keep.data());
    int steps = 0;
    for (; kept > RouteStorage::MaxPoints && steps < 200; ++steps) {
      tolerance += 0.0005;
      std::fill(keep.begin(), keep.end(), 0);
      kept = SimplifyPolyline(x.data(), y.data(), c.n, tolerance, keep.data());
    }
    // gentle must need no step and wild all 200. For winding only "at least one" is fixed.
    if (c.steps == 0 || c.steps == 200) {
      ASSERT_EQ(steps, c.steps);
    } else {
      ASSERT_GT(steps, 0);
    }
    if (c.steps == 200) {
      ASSERT_GT(kept, RouteStorage::MaxPoints);
    }
    std::vector<int> want;
    for (int i = 0; i < c.n && want.size() < std::size_t(RouteStorage::MaxPoints); ++i)
      if (keep[std::size_t(i)]) want.push_back(i);

    TrackPoints(points);
    page().GenerateRouteFromTrack();
    ASSERT_EQ(routeStorage.Count(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      const RouteWpt& p = *routeStorage.At(i);
      EXPECT_EQ(p.Name, QString::number(i));
      // Exact equality: the route points carry the track's coordinates unchanged.
      EXPECT_EQ(p.Latitude, x[std::size_t(want[i])]) << i;
      EXPECT_EQ(p.Longitude, y[std::size_t(want[i])]) << i;
      EXPECT_EQ(p.Elevation, 100 + want[i]);
    }
  }
}

TEST_F(RouteBuilder, ShortTracksAreTakenWhole) {
  // Tracks of 0, 1 and 2 points. An empty track leaves the existing one-point route; one or two
  // points are taken whole.
  for (int n : {0, 1, 2}) {
    SCOPED_TRACE(n);
    mapstores::ClearAll();
    Route({{5, 5}});
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < n; ++i) points.emplace_back(48.0 + i, 11.0);
    TrackPoints(points);
    page().GenerateRouteFromTrack();
    ASSERT_EQ(routeStorage.Count(), std::size_t(n == 0 ? 1 : n));
    if (n == 0) continue;
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(routeStorage.At(i)->Name, QString::number(i));
      EXPECT_EQ(routeStorage.At(i)->Elevation, 100 + i);
    }
  }
}

TEST_F(RouteBuilder, ZigzagOfFiveThousandPoints) {
  std::vector<std::pair<double, double>> points;
  // Odd points jump 0.003 east, and every point drifts 0.00001 east per step.
  for (int i = 0; i < 5000; ++i) points.emplace_back(48.0 + i * 0.0002, 11.0 + (i % 2 ? 0.003 : 0.0) + i * 0.00001);
  TrackPoints(points);
  page().chkGenArrows->setChecked(true);
  page().GenerateRouteFromTrack();
  const std::size_t n = routeStorage.Count();
  EXPECT_LE(n, 100u);
  EXPECT_GE(n, 2u);
  EXPECT_EQ(page().RowCount(), int(n));
  EXPECT_DOUBLE_EQ(routeStorage.At(0)->Latitude, 48.0);
  EXPECT_DOUBLE_EQ(routeStorage.At(n - 1)->Latitude, 48.0 + 4999 * 0.0002);
  EXPECT_EQ(routeStorage.At(n - 1)->Elevation, 100 + 4999);
  for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(routeStorage.At(i)->Name, QString::number(i));
  // Every point but the last got its arrow, and the box is as it was.
  EXPECT_TRUE(page().chkGenArrows->isChecked());
  // With chkGenArrows on, every point but the last gets a turn. The box stays checked, the last
  // row is current, the map is regenerated once and the wand is enabled again.
  for (std::size_t i = 0; i + 1 < n; ++i) EXPECT_NE(routeStorage.At(i)->Turn, ttNone) << i;
  EXPECT_EQ(CurrentRow(), int(n) - 1);
  EXPECT_EQ(map->navigated.size(), 1);
  EXPECT_TRUE(f->pgTrack->spdAutoGeneratorTrk->isEnabled());
}

}  // namespace

namespace {

using routetest::RouteWindow;
// Uses the window fixture as it stands, for tests driven by real key and mouse input.
class RouteKeys : public RouteWindow {};

// The real editor on show, closed with Escape as a user does.
std::function<int(QDialog&)> EscapeCloses() {
  // A zero-time timer on the dialog sends Escape once exec's event loop runs, so the real modal
  // editor is shown and closed as a user would close it.
  return [](QDialog& d) {
    QTimer::singleShot(0, &d, [&d] { QTest::keyClick(&d, Qt::Key_Escape); });
    return d.exec();
  };
}

// Enter on a selected row opens one editor, and so does a double click.
TEST_F(RouteKeys, EnterAndDoubleClickOpenOneEditor) {
  // The route page is made current and the window shown, active and focused on the list, so that
  // Return reaches the list.
  apConfig->VersionCheck = false;
  f->PageControl->setCurrentWidget(f->pgRoute);
  f->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
  f->Mode = omRoute;
  Route({{48.0, 11.0}, {48.0, 11.1}, {48.1, 11.1}});
  page().SelectRow(1);
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
  page().lvRoute->setFocus();
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), page().lvRoute);
  env.services.onDialog = EscapeCloses();

  // Return on the selected row opens one editor; Escape cancels it.
  QTest::keyClick(page().lvRoute, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(env.services.dialogsShown, 1);

  env.services.dialogsShown = 0;
  QWidget* rows = page().lvRoute->viewport();
  // x = 20 lands inside the first column of row 1.
  const QPoint at(20, page().lvRoute->visualItemRect(page().lvRoute->topLevelItem(1)).center().y());
  // A real double click: press and release, then the double click.
  QTest::mouseClick(rows, Qt::LeftButton, {}, at);
  QTest::mouseDClick(rows, Qt::LeftButton, {}, at);
  QCoreApplication::processEvents();
  EXPECT_EQ(env.services.dialogsShown, 1);
  // Both editors were cancelled, so the route keeps its three points.
  EXPECT_EQ(routeStorage.Count(), 3u);
}

}  // namespace

namespace {

// The nine shipped language files, by their position in the language list.
const char* const kLanguageFiles[] = {"English.txt", "Deutsch.txt", "Dutch.txt",       "Spanish.txt",    "French.txt",
                                      "Italiano.txt", "Japanese.txt", "SimpChinese.txt", "TranChinese.txt"};

class RouteLayout : public RouteWindow {
 protected:
  void SetUp() override {
    RouteWindow::SetUp();
    // Each shipped language file is copied from the source tree's resources/ship next to the
    // executable, so ApplyLanguage can load it.
    for (const char* name : kLanguageFiles)
      env.WriteExe(name, QByteArray::fromStdString(testenv::readFile(testenv::sourceDir() / "resources/ship" / name)));
    apConfig->VersionCheck = false;
    f->PageControl->setCurrentWidget(f->pgRoute);
    f->show();  // at the window's default size
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
  }
  // Columns no narrower than their title and every value, with the turn
  // picture in the first.
  void ExpectNothingCut() {
    QTreeWidget* lv = page().lvRoute;
    QHeaderView* header = lv->header();
    const QFontMetrics fm = lv->fontMetrics();
    // The header margin counts on both sides of the title.
    const int headerMargin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int c = 0; c < header->count(); ++c) {
      SCOPED_TRACE(c);
      const QString title = lv->headerItem()->text(c);
      EXPECT_GE(header->sectionSize(c), header->fontMetrics().horizontalAdvance(title) + headerMargin)
          << title.toStdString();
      for (int r = 0; r < lv->topLevelItemCount(); ++r) {
        const QString text = lv->topLevelItem(r)->text(c);
        // Column 0 also holds the turn picture, the icon width plus 4. Value text gets 6 pixels of
        // slack.
        const int picture = c == 0 ? lv->iconSize().width() + 4 : 0;
        EXPECT_GE(header->sectionSize(c), fm.horizontalAdvance(text) + 6 + picture) << text.toStdString();
      }
    }
    // What does not fit is reached by scrolling.
    const int overhang = header->length() - lv->viewport()->width();
    EXPECT_EQ(lv->horizontalScrollBar()->maximum(), std::max(overhang, 0));
  }
};

// At the default size, in every language, no title or value of the route
// list is cut; after an edit while the list is scrolled to the right the
// rows keep their height.
TEST_F(RouteLayout, ColumnsFitTheirTitlesAndValuesInEveryLanguage) {
  // Long names, coordinates with seven decimals and four-digit heights widen the columns.
  const struct {
    const char* title;
    double lat, lng;
    int metres;
  } points[] = {{"Chamonix", 45.9237123, 6.8694321, 1035},
                {"Sommet Aiguille du Midi", 45.8791234, 6.8873456, 3842},
                {"München Marienplatz", 48.1373456, 11.5754321, 519},
                {"Berggasthof Hohe Kanzel", 47.4211234, 11.6334567, 1789}};
  for (std::size_t i = 0; i < std::size(points); ++i) {
    mapstores::AddRoutePoint(QString::fromUtf8(points[i].title), points[i].lat, points[i].lng);
    routeStorage.SetElevation(int(i), points[i].metres);
  }
  for (int language = 0; language < int(std::size(kLanguageFiles)); ++language) {
    SCOPED_TRACE(kLanguageFiles[language]);
    // Each language by its index in the list, with the list refilled under it before measuring.
    f->ApplyLanguage(language);
    page().FillRouteList(true, false);
    QCoreApplication::processEvents();
    ExpectNothingCut();
  }
  QTreeWidget* lv = page().lvRoute;
  // The first row's height, at least the icon's, is taken before scrolling fully right and
  // refilling. Every row must keep that height.
  const int height = lv->visualItemRect(lv->topLevelItem(0)).height();
  EXPECT_GE(height, lv->iconSize().height());
  lv->horizontalScrollBar()->setValue(lv->horizontalScrollBar()->maximum());
  QCoreApplication::processEvents();
  ASSERT_GT(lv->horizontalScrollBar()->value(), 0);
  page().FillRouteList(false, false);  // as after an edit
  QCoreApplication::processEvents();
  for (int r = 0; r < lv->topLevelItemCount(); ++r)
    EXPECT_EQ(lv->visualItemRect(lv->topLevelItem(r)).height(), height) << r;
}

}  // namespace
