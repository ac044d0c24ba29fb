// The waypoint page with real widgets, the real store and real files: the
// filters, adding (dialog and clock), changing, deleting and clearing with
// the script calls they send, the device file round trip and damaged device
// files, the GPX and KML exports checked by xmllint and gpsbabel, the
// waypoint dialog's checks, the coordinate converter and the icon images
// read back from disk. Buttons, the list's clicks and its menu are pressed
// through the widgets.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTest>
#include <QWindow>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Fakemapview.h"
#include "Filesizelimit.h"
#include "Fixedzone.h"
#include "Livemap.h"
#include "Frmgpsconverter.h"
#include "Frmpoieditor.h"
#include "Mainform.h"
#include "pages/Programpage.h"
#include "Mapmessage.h"
#include "Mapstores.h"
#include "Pathmanager.h"
#include "Pipefeed.h"
#include "Poistorage.h"
#include "Shellopen.h"
#include "Textfmt.h"
#include "Uitestenv.h"

namespace fs = std::filesystem;

namespace {

using uitest::FakeMapView;

using Icon = UiServices::Icon;

// Main form built through the deferred constructor and then FormCreate, with its settings written
// back on destruction; unlike WptMain it keeps the real RefreshMap, so the live tests below see
// the map page actually regenerated.
class WptLiveMain : public TFormMain {
 public:
  WptLiveMain() : TFormMain(DeferCreate{}, nullptr) { FormCreate(); }
  ~WptLiveMain() override { WriteBackSettings(); }
};

// Main form for the fixture tests: RefreshMap only appends its name to calls, so a test can count
// how often the map page would have been regenerated without loading one.
class WptMain : public TFormMain {
 public:
  WptMain() : TFormMain(DeferCreate{}, nullptr) { FormCreate(); }
  ~WptMain() override { WriteBackSettings(); }
  void RefreshMap(double, double) override { calls << QStringLiteral("RefreshMap"); }
  QStringList calls;
};

// Builds "S<n>", e.g. S(168) gives "S168"; captions, status panels and message texts are compared
// with these.
QString S(int n) { return QStringLiteral("S%1").arg(n); }

// Runs a shell command with its output and errors discarded and returns std::system's status, so 0
// means the command ran and succeeded; the export tests use it for xmllint and gpsbabel.
int run(const std::string& cmd) { return std::system((cmd + " >/dev/null 2>&1").c_str()); }

// A waypoint with its calendar fields, named by them as the program names it.
void AddPoi(int y, int mo, int d, int h, int mi, int s, double lat, double lon, int icon) {
  // The waypoint is allocated here and handed to the store; if Add refuses it, it is deleted at
  // the end, so nothing is left behind either way.
  auto* p = new sUserPOI;
  p->Year = uint16_t(y);
  p->Month = uint8_t(mo);
  p->Day = uint8_t(d);
  p->Hour = uint8_t(h);
  p->Minute = uint8_t(mi);
  p->Second = uint8_t(s);
  p->Latitude = lat;
  p->Longitude = lon;
  p->Icon = uint8_t(icon);
  // The name is the date and time zero-padded, e.g. 2014, 5, 3, 8, 0, 0 gives "2014/05/03
  // 08:00:00"; expectations throughout compare names in this form.
  p->SetName(QStringLiteral("%1/%2/%3 %4:%5:%6")
                 .arg(y, 4, 10, QChar('0'))
                 .arg(mo, 2, 10, QChar('0'))
                 .arg(d, 2, 10, QChar('0'))
                 .arg(h, 2, 10, QChar('0'))
                 .arg(mi, 2, 10, QChar('0'))
                 .arg(s, 2, 10, QChar('0'))
                 .toStdString());
  if (!poiStorage.Add(p)) delete p;
}

// Names in store order, read through GetCount and At, so a test can check what remains and at
// which positions.
std::vector<std::string> StoreNames() {
  std::vector<std::string> names;
  for (int i = 0; i < poiStorage.GetCount(); ++i) names.emplace_back(poiStorage.At(i)->Name);
  return names;
}

class WaypointPage : public ::testing::Test {
 protected:
  // Each test gets its own program environment, named after the running test.
  WaypointPage() : env(::testing::UnitTest::GetInstance()->current_test_info()->name()) {}

  void SetUp() override {
    // Stores are emptied first so waypoints left by an earlier test cannot show up in this one.
    mapstores::ClearAll();
    // The factory is installed before the form is built, so the form's map view is a FakeMapView,
    // and fake keeps a pointer to it for reading the script calls sent to the map.
    InstallMapViewFactory([this](QWidget* parent) {
      auto view = std::make_unique<FakeMapView>(parent);
      fake = view.get();
      return view;
    });
    // These settings are written before Start so the form built next reads them.
    env.WriteIni(QStringLiteral("[GUI]\r\nFirst=0\r\nWaypoint=1\r\nBeep=0\r\n"));
    env.Start();
    f = std::make_unique<WptMain>();
    page = f->pgWaypoint;
    // The map page is marked loaded, and the script calls and RefreshMap entries left by start-up
    // are cleared, so each test sees only its own.
    f->PageLoaded = true;
    fake->scripts.clear();
    f->calls.clear();
  }
  void TearDown() override {
    // The form goes first, while the map view factory is still installed; then the factory is
    // removed and the stores emptied for the next test.
    f.reset();
    InstallMapViewFactory(nullptr);
    mapstores::ClearAll();
  }

  // The dialog's answer: these inputs, then its OK button.
  void AnswerDialog(const QString& lat, const QString& lon, int icon) {
    // Every later dialog is answered by this lambda: a dialog that is not the waypoint editor is
    // rejected; the editor gets the inputs, its OK handler runs, and its own result is returned,
    // so a refused input yields a rejected dialog.
    env.services.onDialog = [lat, lon, icon](QDialog& d) {
      auto* e = qobject_cast<TFormPoiEditor*>(&d);
      if (!e) return int(QDialog::Rejected);
      e->edtLat->setText(lat);
      e->edtLon->setText(lon);
      e->cmbIcons->setCurrentIndex(icon);
      e->btnActClick();
      return e->result();
    };
  }
  QStringList Listed() const {
    QStringList names;
    // Column 0 of every row: the waypoint names as the list shows them under the current filters.
    for (int r = 0; r < page->RowCount(); ++r) names << page->lvWpt->model()->index(r, 0).data().toString();
    return names;
  }
  std::vector<std::pair<QString, QString>> Messages() const {
    std::vector<std::pair<QString, QString>> out;
    // Caption and text of each message box the environment recorded, in the order shown.
    for (const auto& m : env.services.messages) out.emplace_back(m.caption, m.text);
    return out;
  }
  // Path of a file in the program's web folder, where the icon images are written.
  QString WebFile(const QString& name) const { return pathManager->GetWebDir() + QLatin1Char('/') + name; }

  uitest::ProgramEnv env;
  FakeMapView* fake = nullptr;
  std::unique_ptr<WptMain> f;
  TWaypointPage* page = nullptr;
};

// --- the list and its filters ----------------------------------------------------------

TEST_F(WaypointPage, FilterTableIconByDay) {
  AddPoi(2014, 5, 3, 8, 0, 0, 48.5, 11.25, 0);
  AddPoi(2014, 5, 3, 9, 0, 0, 48.6, 11.3, 2);
  AddPoi(2014, 5, 4, 8, 0, 0, 48.7, 11.4, 2);
  AddPoi(2015, 5, 3, 8, 0, 0, 48.8, 11.5, 0);
  // IconCount as the combo index stands for every icon, as the first case's expectation shows.
  const int all = poiStorage.IconCount;
  struct Case {
    int icon;
    bool dateDown;
    QDate date;
    QStringList expected;
  };
  // Icon 2 keeps the 09:00 and the 4 May waypoints; the date filter keeps 3 May 2014 only, not 3
  // May 2015; no waypoint has icon 5, the only 4 May one has icon 2, not 0, and none lies in 2030,
  // so those three lists are empty.
  const Case cases[] = {
      {all, false, QDate(2000, 1, 1),
       {"2014/05/03 08:00:00", "2014/05/03 09:00:00", "2014/05/04 08:00:00", "2015/05/03 08:00:00"}},
      {2, false, QDate(2000, 1, 1), {"2014/05/03 09:00:00", "2014/05/04 08:00:00"}},
      {all, true, QDate(2014, 5, 3), {"2014/05/03 08:00:00", "2014/05/03 09:00:00"}},
      {2, true, QDate(2014, 5, 3), {"2014/05/03 09:00:00"}},
      {0, true, QDate(2014, 5, 4), {}},
      {5, false, QDate(2000, 1, 1), {}},
      {all, true, QDate(2030, 1, 1), {}},
  };
  for (const Case& c : cases) {
    // The trace value is icon times ten plus the date button, e.g. icon 2 with the date filter on
    // shows as 21.
    SCOPED_TRACE(c.icon * 10 + c.dateDown);
    page->btnWptSearch->setChecked(c.dateDown);
    page->DateTimePicker->setDate(c.date);
    page->cmbSelIcon->setCurrentIndex(c.icon);
    // FillWptList is called whatever the controls' own handlers did, so every case reads a list
    // built from all three settings.
    page->FillWptList();
    EXPECT_EQ(Listed(), c.expected);
  }
  // Rows show name, icon and the numbers as the framework prints them.
  page->btnWptSearch->setChecked(false);
  page->cmbSelIcon->setCurrentIndex(all);
  page->FillWptList();
  // Row 1 is the 09:00 waypoint at 48.6 / 11.3: columns 1 and 2 hold the coordinates as plain
  // text, column 0 carries an icon, and the first header reads S(14).
  const QAbstractItemModel* m = page->lvWpt->model();
  EXPECT_EQ(m->index(1, 1).data().toString(), "48.6");
  EXPECT_EQ(m->index(1, 2).data().toString(), "11.3");
  EXPECT_FALSE(m->index(1, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
  EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), S(14));
}

TEST_F(WaypointPage, ControlsRefillOnlyWhenTheirFilterIsOn) {
  AddPoi(2014, 5, 3, 8, 0, 0, 1, 1, 0);
  page->FillWptList();
  // This second waypoint is in the store but not in the list, which was filled before it.
  AddPoi(2014, 5, 4, 8, 0, 0, 1, 1, 1);
  // The picker alone does nothing while the date button is up.
  page->DateTimePicker->setDate(QDate(2014, 5, 4));
  // Still one row: the picker alone did not refill the list.
  EXPECT_EQ(page->RowCount(), 1);
  // Pressing the date button refills under the 4 May date, so the new waypoint shows and the 3 May
  // one goes.
  QTest::mouseClick(page->btnWptSearch, Qt::LeftButton);
  EXPECT_EQ(Listed(), QStringList{"2014/05/04 08:00:00"});
  page->DateTimePicker->setDate(QDate(2014, 5, 3));
  EXPECT_EQ(Listed(), QStringList{"2014/05/03 08:00:00"});
  // With the date filter on, the icon combo refills at once; the 3 May waypoint has icon 0, so
  // icon 1 leaves nothing.
  page->cmbSelIcon->setCurrentIndex(1);
  EXPECT_EQ(page->RowCount(), 0);
  // An empty store with the date filter on.
  poiStorage.Clear();
  page->FillWptList();
  EXPECT_EQ(page->RowCount(), 0);
}

TEST_F(WaypointPage, SelectingARowJumpsToItsStorePosition) {
  // Five waypoints one second apart with icons 0, 1, 0, 1, 0.
  for (int i = 0; i < 5; ++i) AddPoi(2014, 5, 3, 8, 0, i, 1, 1, i % 2);
  page->cmbSelIcon->setCurrentIndex(1);  // positions 1 and 3
  page->FillWptList();
  fake->scripts.clear();
  // Row 1 of the filtered list is store position 3, and the jump script uses the store position,
  // not the row.
  page->SelectRow(1);
  EXPECT_EQ(fake->scripts, QStringList{"wpt_jumpToPoint(3)"});
  // Two rows selected: no jump.
  fake->scripts.clear();
  // Adding row 0 makes two selected rows; that selection change sends no jump at all.
  page->lvWpt->selectionModel()->select(page->lvWpt->model()->index(0, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
  EXPECT_TRUE(fake->scripts.isEmpty());
}

// --- adding -------------------------------------------------------------------------------

TEST_F(WaypointPage, TableAddWithAFixedClock) {
  // The clock has 600 ms; the name and the Second field keep 09, so the milliseconds are dropped.
  env.services.now = QDateTime(QDate(2014, 5, 3), QTime(14, 7, 9, 600));
  AnswerDialog(QStringLiteral("48.1371"), QStringLiteral("11.5754"), 3);
  QTest::mouseClick(page->tbWptTableAdd, Qt::LeftButton);
  // The table's add sends three calls: the pre-marker is hidden, the point is added with its name
  // as title, and the map jumps to its store position 0.
  EXPECT_EQ(fake->scripts, (QStringList{"showPreMarkerWPT('', false)",
                                        "wpt_addPoint(48.1371,11.5754,'2014/05/03 14:07:09',3)", "wpt_jumpToPoint(0)"}));
  ASSERT_EQ(poiStorage.GetCount(), 1);
  const sUserPOI& p = *poiStorage.At(0);
  EXPECT_EQ(std::string(p.Name), "2014/05/03 14:07:09");
  EXPECT_EQ(p.Icon, 3);
  EXPECT_EQ(p.Hour, 14);
  EXPECT_EQ(p.Second, 9);
  EXPECT_EQ(page->RowCount(), 1);

  // The same second again: the store holds the second waypoint one second
  // later, and the map is told exactly that one.
  fake->scripts.clear();
  // A comma decimal is accepted: "1,5" reaches the map and the store as 1.5.
  AnswerDialog(QStringLiteral("1,5"), QStringLiteral("-2.25"), 0);
  QTest::mouseClick(page->tbWptTableAdd, Qt::LeftButton);
  // The clock still reads 14:07:09; that name is taken, so the store names the new waypoint
  // 14:07:10, and the add and the jump to position 1 report that name, not the clock's.
  EXPECT_EQ(fake->scripts, (QStringList{"showPreMarkerWPT('', false)",
                                        "wpt_addPoint(1.5,-2.25,'2014/05/03 14:07:10',0)", "wpt_jumpToPoint(1)"}));
  EXPECT_EQ(StoreNames(), (std::vector<std::string>{"2014/05/03 14:07:09", "2014/05/03 14:07:10"}));
  // Moving a name on by a second is not reported to the user.
  EXPECT_TRUE(env.services.messages.empty());
}

TEST_F(WaypointPage, AWaypointTheStoreRefusesMakesNoMapCall) {
  env.services.now = QDateTime(QDate(2014, 5, 3), QTime(14, 7, 9));
  poiStorage.IconCount = 2;  // the dialog offers all 21 pictures
  // Icon 5 is accepted by the dialog but lies beyond the store's IconCount of 2, so AddWaypointAt
  // returns an empty script, adds nothing and shows S(168) under S(115).
  AnswerDialog(QStringLiteral("48"), QStringLiteral("11"), 5);
  EXPECT_EQ(page->AddWaypointAt(48, 11), QString());
  EXPECT_EQ(poiStorage.GetCount(), 0);
  EXPECT_EQ(Messages(), (std::vector<std::pair<QString, QString>>{{S(115), S(168)}}));
  // Through the button the refused waypoint sends no script at all, not even the pre-marker call
  // seen on a successful add.
  QTest::mouseClick(page->tbWptTableAdd, Qt::LeftButton);
  EXPECT_TRUE(fake->scripts.isEmpty());
  // Cancelled: nothing at all.
  env.services.onDialog = nullptr;
  env.services.messages.clear();
  QTest::mouseClick(page->tbWptTableAdd, Qt::LeftButton);
  EXPECT_TRUE(fake->scripts.isEmpty());
  EXPECT_TRUE(env.services.messages.empty());
}

TEST_F(WaypointPage, ANameGoesIntoTheScriptCallEscaped) {
  env.services.now = QDateTime(QDate(2014, 5, 3), QTime(14, 7, 9));
  env.services.onDialog = [](QDialog& d) {
    auto* e = qobject_cast<TFormPoiEditor*>(&d);
    e->edtTitle->setText(QStringLiteral("a'b\"\n</script>"));
    e->edtLat->setText(QStringLiteral("1"));
    e->edtLon->setText(QStringLiteral("2"));
    e->btnActClick();
    return e->result();
  };
  // The title is escaped for a single-quoted script string: the quotes get a backslash, the
  // newline becomes \n and < becomes \x3C, so "</script>" cannot close a script block; the store
  // keeps the raw text.
  EXPECT_EQ(page->AddWaypointAt(1, 2), "wpt_addPoint(1,2,'a\\'b\\\"\\n\\x3C/script>',0)");
  EXPECT_EQ(StoreNames(), std::vector<std::string>{"a'b\"\n</script>"});
}

TEST_F(WaypointPage, MapClickAddsThroughThePage) {
  env.services.now = QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5));
  f->Mode = omWaypoint;
  lastMapMessage.clear();
  // The dialog opens on the clicked position; OK keeps it.
  env.services.onDialog = [](QDialog& d) {
    auto* e = qobject_cast<TFormPoiEditor*>(&d);
    EXPECT_EQ(e->edtLat->text(), "47.25");
    EXPECT_EQ(e->edtTitle->text(), "2020/01/02 03:04:05");
    EXPECT_FALSE(e->edtTitle->isEnabled());
    e->btnActClick();
    return e->result();
  };
  // A map click arrives as this message with the position in brackets; the dialog opens on 47.25
  // and names the waypoint by the clock, with the title not editable.
  f->OnMapClick(QStringLiteral("ADD:0(47.25,8.5)"));
  // Unlike the table's add, a map click sends no wpt_jumpToPoint call.
  EXPECT_EQ(fake->scripts,
            (QStringList{"showPreMarkerWPT('', false)", "wpt_addPoint(47.25,8.5,'2020/01/02 03:04:05',0)"}));
  EXPECT_EQ(page->RowCount(), 1);
}

// --- the waypoint dialog ----------------------------------------------------------------

TEST_F(WaypointPage, DialogValidationTable) {
  const QString k123 = S(123);
  // The exact texts for input that is not a number and for numbers out of range; an untouched or
  // empty input gives S(123) instead.
  const QString kLatNumber = QStringLiteral("The latitude must be a number between -90 and 90 degrees.");
  const QString kLonNumber = QStringLiteral("The longitude must be a number between -180 and 180 degrees.");
  const QString kLatRange = QStringLiteral("The latitude must lie between -90 and 90 degrees.");
  const QString kLonRange = QStringLiteral("The longitude must lie between -180 and 180 degrees.");
  struct Case {
    const char* lat;
    const char* lon;
    bool ok;
    std::vector<QString> messages;  // texts of caption 115
    double wantLat = 0, wantLon = 0;
  };
  // Accepted: a comma decimal, "0.0" and the limits -90 and 180 themselves. S(123): a lone "0" in
  // either input or an empty one. Not a number: letters, "1,2,3", the overflowing 1e400, nan and
  // inf. Out of range: 90.0001, 95 and -180.5.
  const Case cases[] = {
      {"12,5", "-3", true, {}, 12.5, -3},
      {"0.0", "0.0", true, {}, 0, 0},
      {"-90", "180", true, {}, -90, 180},
      {"0", "11", false, {k123}},
      {"48", "0", false, {k123}},
      {"", "11", false, {k123}},
      {"abc", "11", false, {kLatNumber}},
      {"48", "1,2,3", false, {kLonNumber}},
      {"90.0001", "11", false, {kLatRange}},
      {"95", "11", false, {kLatRange}},
      {"48", "-180.5", false, {kLonRange}},
      {"1e400", "11", false, {kLatNumber}},
      {"nan", "11", false, {kLatNumber}},
      {"inf", "11", false, {kLatNumber}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lat) + " / " + c.lon);
    env.services.messages.clear();
    // A fresh add dialog for each case, filled through SetPoi at 0 / 0, which shows the latitude
    // as "0".
    TFormPoiEditor d(TFormPoiEditor::kAdd, 0, 0, *f);
    d.SetPoi("2014/05/03 14:07:09", 0, 0, 0);
    EXPECT_EQ(d.edtLat->text(), "0");
    d.edtLat->setText(QString::fromUtf8(c.lat));
    d.edtLon->setText(QString::fromUtf8(c.lon));
    d.btnActClick();
    // Acceptance is read from the dialog's result after the OK handler; each refused case must
    // give exactly one message, under caption S(115).
    EXPECT_EQ(d.result() == QDialog::Accepted, c.ok);
    std::vector<std::pair<QString, QString>> want;
    for (const QString& m : c.messages) want.emplace_back(S(115), m);
    EXPECT_EQ(Messages(), want);
    if (c.ok) {
      EXPECT_EQ(d.Latitude, c.wantLat);
      EXPECT_EQ(d.Longitude, c.wantLon);
      EXPECT_EQ(d.Title, "2014/05/03 14:07:09");
    }
  }
  // Captions by mode, and the comma goes on leaving an input.
  TFormPoiEditor m(TFormPoiEditor::kModify, 1, 2, *f);
  m.SetPoi("x", 4, 1, 2);
  EXPECT_EQ(m.btnAct->text(), S(157));
  EXPECT_EQ(m.btnClose->text(), S(158));
  EXPECT_EQ(m.cmbIcons->currentIndex(), 4);
  EXPECT_EQ(m.cmbIcons->count(), f->ilWaypoint.Count());
  EXPECT_EQ(m.windowTitle(), "POI-Editor");
  m.edtLat->setText(QStringLiteral("3,75"));
  // Leaving the input rewrites "3,75" as "3.75".
  m.edtLatExit();
  EXPECT_EQ(m.edtLat->text(), "3.75");
}

// The equator and the prime meridian are places: a 0 typed into the table's
// add is kept, and a waypoint at 0 (which then shows "0") is changed like
// any other. Only the "0" that the table's add shows, untouched, is refused.
TEST_F(WaypointPage, ZeroCoordinatesAreKept) {
  struct Case {
    const char* lat;
    const char* lon;
    bool latZero;  // which of them is 0
  } const cases[] = {{"0.0", "11.5", true}, {"48.25", "0", false}};
  // The clock moves on one second per case.
  int second = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.latZero ? "latitude 0" : "longitude 0");
    mapstores::ClearAll();
    page->FillWptList();
    env.services.messages.clear();
    env.services.now = QDateTime(QDate(2014, 5, 3), QTime(14, 7, ++second));
    // The table's add: OK on the untouched inputs is refused; then the user
    // types over both.
    bool refusedUntouched = false;
    // OK is first pressed on the shown "0" / "0", which must be refused with one message; then
    // both inputs are cleared and retyped by key presses before OK again.
    env.services.onDialog = [&](QDialog& d) {
      auto* e = qobject_cast<TFormPoiEditor*>(&d);
      EXPECT_EQ(e->edtLat->text(), "0");
      EXPECT_EQ(e->edtLon->text(), "0");
      e->btnActClick();
      refusedUntouched = e->result() == QDialog::Rejected && Messages().size() == 1;
      env.services.messages.clear();
      // Select-all then Backspace empties each input by keys, and keyClicks types the new text one
      // key at a time; in the validation table a "0" put in by setText is refused, while here a
      // typed "0" longitude must be kept.
      for (auto [edit, text] : {std::pair{e->edtLat, c.lat}, std::pair{e->edtLon, c.lon}}) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QString::fromLatin1(text));
      }
      e->btnActClick();
      return e->result();
    };
    QTest::mouseClick(page->tbWptTableAdd, Qt::LeftButton);
    EXPECT_TRUE(refusedUntouched);
    ASSERT_EQ(poiStorage.GetCount(), 1);
    EXPECT_TRUE(Messages().empty());
    // The expected values are parsed by the program's own number reader, so "0.0" and "0" both
    // compare as exactly 0.
    const double lat = textfmt::StrToFloat(QString::fromLatin1(c.lat));
    const double lon = textfmt::StrToFloat(QString::fromLatin1(c.lon));
    EXPECT_EQ(poiStorage.At(0)->Latitude, lat);
    EXPECT_EQ(poiStorage.At(0)->Longitude, lon);

    // Modify shows the 0 and keeps it; the icon changes.
    page->SelectRow(0);
    env.services.onDialog = [&](QDialog& d) {
      auto* e = qobject_cast<TFormPoiEditor*>(&d);
      EXPECT_EQ((c.latZero ? e->edtLat : e->edtLon)->text(), "0");
      e->cmbIcons->setCurrentIndex(3);
      e->btnActClick();
      return e->result();
    };
    QTest::mouseClick(page->tbWptTableMod, Qt::LeftButton);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(poiStorage.At(0)->Icon, 3);
    EXPECT_EQ(poiStorage.At(0)->Latitude, lat);
    EXPECT_EQ(poiStorage.At(0)->Longitude, lon);
  }
  // An add left untouched and confirmed adds nothing.
  mapstores::ClearAll();
  env.services.messages.clear();
  // OK on the untouched add dialog: refused with S(123), and the store stays empty.
  env.services.onDialog = [](QDialog& d) {
    auto* e = qobject_cast<TFormPoiEditor*>(&d);
    e->btnActClick();
    return e->result();
  };
  QTest::mouseClick(page->tbWptTableAdd, Qt::LeftButton);
  EXPECT_EQ(poiStorage.GetCount(), 0);
  EXPECT_EQ(Messages(), (std::vector<std::pair<QString, QString>>{{S(115), S(123)}}));
}

// --- changing, deleting, clearing ------------------------------------------------------

TEST_F(WaypointPage, ModifyChangesTheSelectedWaypointByPosition) {
  // Names that differ only in letter case: the selected one is changed.
  mapstores::AddWaypoint("abc", 1, 1, 0);
  mapstores::AddWaypoint("ABC", 2, 2, 0);
  ASSERT_EQ(poiStorage.GetCount(), 2);
  page->FillWptList();
  // The change goes by row position: position 1 gets the new values and keeps its name "ABC",
  // while position 0 keeps latitude 1.
  page->SelectRow(1);
  f->calls.clear();
  AnswerDialog(QStringLiteral("5,5"), QStringLiteral("6"), 7);
  QTest::mouseClick(page->tbWptTableMod, Qt::LeftButton);
  EXPECT_EQ(poiStorage.At(0)->Latitude, 1);
  EXPECT_EQ(poiStorage.At(1)->Latitude, 5.5);
  EXPECT_EQ(poiStorage.At(1)->Longitude, 6);
  EXPECT_EQ(poiStorage.At(1)->Icon, 7);
  EXPECT_EQ(std::string(poiStorage.At(1)->Name), "ABC");
  // A change regenerates the map page once, through RefreshMap.
  EXPECT_EQ(f->calls, QStringList{"RefreshMap"});
  EXPECT_EQ(page->lvWpt->model()->index(1, 1).data().toString(), "5.5");
  // Nothing selected: no dialog.
  page->lvWpt->clearSelection();
  // dialogsShown counts opened dialogs; with no row selected the button must not raise it.
  const int shown = env.services.dialogsShown;
  QTest::mouseClick(page->tbWptTableMod, Qt::LeftButton);
  EXPECT_EQ(env.services.dialogsShown, shown);
}

// A double click on a row edits it; a right click opens the list's menu,
// whose converter item shows the row. The clicks come through the window, as
// the desktop's would.
TEST_F(WaypointPage, DoubleClickAndMenuOfTheList) {
  AddPoi(2014, 5, 3, 8, 0, 0, 1, 1, 0);
  AddPoi(2014, 5, 3, 8, 0, 1, 48.137154, -12.5, 0);
  ASSERT_EQ(poiStorage.GetCount(), 2);
  page->FillWptList();
  // The page is shown and the window exposed so that visualRect gives real positions for the
  // clicks.
  f->PageControl->setCurrentWidget(page);
  f->show();
  QApplication::setActiveWindow(f.get());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
  QWindow* window = f->windowHandle();
  // Centre of row 1 in the form's coordinates, used for both clicks through the window handle.
  const QPoint second = page->lvWpt->viewport()->mapTo(
      f.get(), page->lvWpt->visualRect(page->lvWpt->model()->index(1, 0)).center());

  f->calls.clear();
  AnswerDialog(QStringLiteral("2,5"), QStringLiteral("3"), 4);
  // The double click edits row 1 only: store position 1 gets 2.5 and icon 4, position 0 keeps 1,
  // and the map is regenerated once.
  QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, second);
  EXPECT_EQ(env.services.dialogsShown, 1);
  EXPECT_EQ(poiStorage.At(1)->Latitude, 2.5);
  EXPECT_EQ(poiStorage.At(1)->Icon, 4);
  EXPECT_EQ(poiStorage.At(0)->Latitude, 1);
  EXPECT_EQ(f->calls, QStringList{"RefreshMap"});

  QString lat;
  env.services.onDialog = [&](QDialog& d) {
    // The converter is not driven; only its latitude text is read.
    if (auto* c = qobject_cast<TFormGPSConverter*>(&d)) lat = c->lblLat->text();
    return int(QDialog::Accepted);
  };
  page->SelectRow(1);
  // The right click is delivered to the window, and the test waits up to five seconds for the menu
  // to become visible.
  QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, second);
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->pmnuWPT->isVisible(); }, 5000));
  const QList<QAction*> items = page->pmnuWPT->actions();
  ASSERT_EQ(items.size(), 1);
  // The menu's single item opens the converter on row 1's edited latitude 2.5; the menu is then
  // hidden so it does not stay up.
  items[0]->trigger();
  page->pmnuWPT->hide();
  EXPECT_EQ(lat, "2.5");
}

TEST_F(WaypointPage, DeleteSendsEachWaypointsPositionAtItsDeletion) {
  for (int i = 0; i < 7; ++i) AddPoi(2014, 5, 3, 8, 0, i, 1, 1, 0);
  ASSERT_EQ(poiStorage.GetCount(), 7);
  page->FillWptList();
  // Rows 5 and 2 are selected, in that order.
  for (int row : {5, 2})
    page->lvWpt->selectionModel()->select(page->lvWpt->model()->index(row, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
  fake->scripts.clear();
  QTest::mouseClick(page->tbWptTableDel, Qt::LeftButton);
  // Both deletions go in one script, lowest first: position 2 is deleted, after which the old
  // position 5 has moved down to 4, so the second call names 4.
  EXPECT_EQ(fake->scripts, QStringList{"wpt_deletePoint(2);wpt_deletePoint(4)"});
  // Left are seconds 00, 01, 03, 04 and 06.
  EXPECT_EQ(StoreNames(), (std::vector<std::string>{"2014/05/03 08:00:00", "2014/05/03 08:00:01", "2014/05/03 08:00:03",
                                                    "2014/05/03 08:00:04", "2014/05/03 08:00:06"}));
  EXPECT_EQ(page->RowCount(), 5);
  // The row after the deleted ones is current, unselected.
  EXPECT_EQ(page->lvWpt->currentIndex().row(), 4);
  EXPECT_TRUE(page->lvWpt->selectionModel()->selectedRows().isEmpty());

  // Under an icon filter, by the Delete key: the store position goes out.
  poiStorage.At(3)->Icon = 4;
  page->cmbSelIcon->setCurrentIndex(4);
  ASSERT_EQ(page->RowCount(), 1);
  page->SelectRow(0);
  fake->scripts.clear();
  QTest::keyClick(page->lvWpt, Qt::Key_Delete);
  // The script gets store position 3, not row 0, and the map changes by script alone, with no
  // RefreshMap.
  EXPECT_EQ(fake->scripts, QStringList{"wpt_deletePoint(3)"});
  EXPECT_EQ(poiStorage.GetCount(), 4);
  EXPECT_EQ(f->calls, QStringList{});  // the map is not regenerated
}

TEST_F(WaypointPage, ClearAndShowOnMapRegenerateThePage) {
  AddPoi(2014, 5, 3, 8, 0, 0, 1, 1, 0);
  poiStorage.MarkSaved();  // nothing unsaved: the clear asks nothing
  page->FillWptList();
  // The clear empties store and list and regenerates the map page.
  QTest::mouseClick(page->tbWptTableClear, Qt::LeftButton);
  EXPECT_EQ(poiStorage.GetCount(), 0);
  EXPECT_EQ(page->RowCount(), 0);
  EXPECT_EQ(f->calls, QStringList{"RefreshMap"});
  // Unticking the box makes ShowOnMap false and regenerates the page a second time.
  page->chkShowPOI->click();
  EXPECT_FALSE(page->ShowOnMap());
  EXPECT_EQ(f->calls, (QStringList{"RefreshMap", "RefreshMap"}));
}

// --- the device file -------------------------------------------------------------------

TEST_F(WaypointPage, AddSaveClearOpenGivesTheSameWaypoints) {
  // The zone is fixed so that names read back from the file do not depend on the machine's zone.
  testenv::FixedZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
  const fs::path dir = testenv::scratchDir("wpt-roundtrip");
  const QString file = QString::fromStdString((dir / "points.wpt").string());
  int second = 0;
  // Three waypoints one second apart, one of them just off both zero lines, each added by the
  // table's add (bgWptTableItems0Click).
  for (const auto& [lat, lon, icon] : {std::tuple{"48.13715", "11.57541", 3}, std::tuple{"-33.86882", "151.20929", 20},
                                       std::tuple{"0.00001", "-0.5", 0}}) {
    env.services.now = QDateTime(QDate(2014, 7, 3), QTime(14, 7, second++));
    AnswerDialog(QString::fromUtf8(lat), QString::fromUtf8(lon), icon);
    page->bgWptTableItems0Click();
  }
  ASSERT_EQ(poiStorage.GetCount(), 3);
  std::vector<std::tuple<std::string, int, double, double>> before;
  for (int i = 0; i < 3; ++i) {
    const sUserPOI& p = *poiStorage.At(i);
    before.emplace_back(p.Name, p.Icon, p.Latitude, p.Longitude);
  }

  // The file dialog's answer is queued; the save then names the file in the window title and
  // reports S(167).
  env.services.saveAnswers.push_back(file);
  QTest::mouseClick(page->tbWptFileSave, Qt::LeftButton);
  EXPECT_EQ(f->StatusText(1), S(1));
  EXPECT_EQ(f->StatusText(2), S(167));
  EXPECT_EQ(f->windowTitle(), mainWindowTitle + file);
  EXPECT_EQ(env.services.fileDialogs.back().defaultSuffix, "wpt");
  EXPECT_EQ(env.services.fileDialogs.back().filter, S(138));
  // 48 bytes: three 16-byte records, the size of a WptRecord, and nothing more.
  EXPECT_EQ(fs::file_size(dir / "points.wpt"), 48u);

  // bgWptTableItems2Click clears the store, as the count of 0 confirms.
  page->bgWptTableItems2Click();
  ASSERT_EQ(poiStorage.GetCount(), 0);
  f->calls.clear();
  env.services.openAnswers.push_back(file);
  QTest::mouseClick(page->tbWptFileOpen, Qt::LeftButton);
  EXPECT_EQ(f->StatusText(2), S(167));
  // The open regenerates the map page once and refills the list.
  EXPECT_EQ(f->calls, QStringList{"RefreshMap"});
  ASSERT_EQ(poiStorage.GetCount(), 3);
  EXPECT_EQ(page->RowCount(), 3);
  for (int i = 0; i < 3; ++i) {
    const sUserPOI& p = *poiStorage.At(i);
    EXPECT_EQ(std::string(p.Name), std::get<0>(before[std::size_t(i)]));
    EXPECT_EQ(p.Icon, std::get<1>(before[std::size_t(i)]));
    // Names and icons come back exactly; coordinates within 1.1e-5 degrees, since the file need
    // not hold the typed decimals exactly.
    EXPECT_NEAR(p.Latitude, std::get<2>(before[std::size_t(i)]), 1.1e-5);
    EXPECT_NEAR(p.Longitude, std::get<3>(before[std::size_t(i)]), 1.1e-5);
  }
  EXPECT_TRUE(env.services.messages.empty());
}

TEST_F(WaypointPage, SaveRefusesAnEmptyListAndReportsFailuresAndLeftOuts) {
  const fs::path dir = testenv::scratchDir("wpt-save");
  // Nothing listed (a filter hides every waypoint): refused before the dialog.
  AddPoi(2014, 5, 3, 8, 0, 0, 1, 1, 0);
  // Icon filter 1 hides the only waypoint (icon 0): with no listed row the save is refused with
  // S(168) and message S(119) under S(114), before any file dialog.
  page->cmbSelIcon->setCurrentIndex(1);
  page->bgWptFile_SaveClick();
  EXPECT_EQ(f->StatusText(2), S(168));
  EXPECT_EQ(Messages(), (std::vector<std::pair<QString, QString>>{{S(114), S(119)}}));
  EXPECT_TRUE(env.services.fileDialogs.empty());

  // A row listed: the whole store is written, hidden waypoints too.
  AddPoi(2014, 5, 3, 8, 0, 1, 1, 1, 1);
  page->FillWptList();
  env.services.messages.clear();
  env.services.saveAnswers.push_back(QString::fromStdString((dir / "all.wpt").string()));
  page->bgWptFile_SaveClick();
  EXPECT_EQ(fs::file_size(dir / "all.wpt"), 32u);

  // A folder that is not there: 168 and why, the old title stays.
  const QString title = f->windowTitle();
  const QString missing = QString::fromStdString((dir / "missing" / "x.wpt").string());
  env.services.saveAnswers.push_back(missing);
  page->bgWptFile_SaveClick();
  EXPECT_EQ(f->StatusText(2), S(168));
  ASSERT_EQ(env.services.messages.size(), 1u);
  EXPECT_EQ(env.services.messages[0].caption, S(115));
  EXPECT_TRUE(env.services.messages[0].text.startsWith(S(168) + ": " + missing));
  EXPECT_TRUE(env.services.messages[0].text.contains("No such file or directory")) << env.services.messages[0].text.toStdString();
  EXPECT_EQ(f->StatusText(3), "No such file or directory");
  EXPECT_EQ(f->windowTitle(), title);

  // A full disk: the write's own reason, and the old file stays.
  for (int i = 0; i < 10; ++i) AddPoi(2014, 6, 1, 8, 0, i, 1, 1, 0);
  env.services.messages.clear();
  testenv::writeFile(dir / "full.wpt", "old contents");
  env.services.saveAnswers.push_back(QString::fromStdString((dir / "full.wpt").string()));
  {
    // The limit is scoped to the save alone, so the checks after it run without it.
    testenv::FileSizeLimit limit(64);
    page->bgWptFile_SaveClick();
  }
  ASSERT_EQ(env.services.messages.size(), 1u);
  EXPECT_TRUE(env.services.messages[0].text.endsWith("\nFile too large")) << env.services.messages[0].text.toStdString();
  EXPECT_EQ(testenv::readFile(dir / "full.wpt"), "old contents");
  EXPECT_EQ(f->windowTitle(), title);
  // The store is put back to the two waypoints used before.
  poiStorage.Clear();
  AddPoi(2014, 5, 3, 8, 0, 0, 1, 1, 0);
  AddPoi(2014, 5, 3, 8, 0, 1, 1, 1, 1);

  // A waypoint the device file cannot hold is named in a warning.
  env.services.messages.clear();
  // A waypoint in 1850 cannot go into the device file: the other two are written (32 bytes), the
  // save still reports S(167), and a warning begins "1 of 3 waypoints".
  AddPoi(1850, 1, 1, 0, 0, 0, 1, 1, 1);
  env.services.saveAnswers.push_back(QString::fromStdString((dir / "some.wpt").string()));
  page->bgWptFile_SaveClick();
  EXPECT_EQ(f->StatusText(2), S(167));
  EXPECT_EQ(fs::file_size(dir / "some.wpt"), 32u);
  ASSERT_EQ(env.services.messages.size(), 1u);
  EXPECT_EQ(env.services.messages[0].icon, Icon::Warning);
  EXPECT_TRUE(env.services.messages[0].text.startsWith("1 of 3 waypoints")) << env.services.messages[0].text.toStdString();
}

// A save through a link to a stick that is not mounted names what is missing
// on the way to the link's target, not the link, which is there; a path that
// goes up out of a missing folder fails as the system fails it.
TEST_F(WaypointPage, ASaveThroughALinkToAMissingStickNamesTheMissingFolder) {
  const fs::path dir = testenv::scratchDir("wpt-save-link");
  // Both links point into a folder GONE that is never made, as with a stick that is not mounted.
  fs::create_directories(dir / "media" / "usb");
  fs::create_symlink(dir / "media" / "usb" / "GONE", dir / "stick");
  fs::create_symlink(dir / "media" / "usb" / "GONE" / "x.wpt", dir / "x.wpt");
  AddPoi(2014, 5, 3, 8, 0, 0, 1, 1, 0);
  page->FillWptList();
  const QString d = QString::fromStdString(dir.string());
  // The expected reason is the C library's text for ENOENT.
  const QString reason = QString::fromLocal8Bit(std::strerror(ENOENT));
  const struct {
    const char* what;
    QString file, missing;
  } cases[] = {
      {"a folder that is a link", d + "/stick/x.wpt", d + "/media/usb/GONE"},
      {"the file a link", d + "/x.wpt", d + "/media/usb/GONE"},
      {"up out of a missing folder", d + "/m1/../y.wpt", d + "/m1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    env.services.messages.clear();
    env.services.saveAnswers.push_back(c.file);
    page->bgWptFile_SaveClick();
    EXPECT_EQ(f->StatusText(2), S(168));
    EXPECT_EQ(f->StatusText(3), reason);
    ASSERT_EQ(env.services.messages.size(), 1u);
    EXPECT_EQ(env.services.messages[0].text, S(168) + ": " + c.file + "\n" + reason + ": " + c.missing);
  }
  // Nothing was made on the way: no stick folder, no file beside the links.
  EXPECT_FALSE(fs::exists(dir / "media" / "usb" / "GONE"));
  EXPECT_FALSE(fs::exists(dir / "y.wpt"));
  EXPECT_FALSE(fs::exists(dir / "m1"));
}

// One sound record of the device file: 2014-05-03 08:00:<second> UTC, icon 2, 1.5 / -2.5.
std::string WptRecord(int second = 0) {
  return {char(114), 5, 3, 8, 0, char(second), 2, 0, char(0xF0), 0x49, 2, 0, 0x70, 0x2F, char(0xFC), char(0xFF)};
}

// A damaged file: its whole records are read and shown, the title names it,
// and the user is told how many records were left out and why; never "done".
TEST_F(WaypointPage, ADamagedDeviceFileKeepsItsWholeRecordsAndSaysWhatWasLeftOut) {
  // Under UTC the records' time 08:00 is named 08:00 as well.
  testenv::FixedZone zone("UTC0");
  const fs::path dir = testenv::scratchDir("wpt-damaged");
  std::string badMonth = WptRecord(1);
  badMonth[1] = 13;
  std::string north = WptRecord(1);
  north[11] = 0x10;  // 2685 degrees
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> names;
    QStringList says;  // in the warning; none for a clean file
  };
  // Each damaged file keeps its two sound records, seconds 00 and 02.
  const std::vector<std::string> two = {"2014/05/03 08:00:00", "2014/05/03 08:00:02"};
  // cut: two records and 7 stray bytes, a record cut short. month: a bad middle record is
  // unreadable. north: one unreadable record, a repeat of second 02 and 3 trailing bytes, so three
  // records are left out. clean: no warning at all.
  const Case cases[] = {
      {"cut.wpt", WptRecord(0) + WptRecord(2) + std::string(7, '\x01'), two,
       {"2 waypoints read. 1 record left out: one record cut short at the end of the file (7 of its 16 bytes)."}},
      {"month.wpt", WptRecord(0) + badMonth + WptRecord(2), two,
       {"2 waypoints read. 1 record left out: 1 unreadable (no valid time"}},
      {"north.wpt", WptRecord(0) + north + WptRecord(2) + WptRecord(2) + std::string(3, '\x01'), two,
       {"2 waypoints read. 3 records left out: one record cut short", "1 unreadable", "1 of the same second as an earlier"}},
      {"clean.wpt", WptRecord(0) + WptRecord(2), two, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mapstores::ClearAll();
    // This waypoint is marked saved so the open asks nothing, and it must be replaced by the
    // file's waypoints.
    AddPoi(2000, 1, 1, 0, 0, 0, 1, 1, 0);  // replaced by what the file holds
    poiStorage.MarkSaved();  // as if loaded: the open asks nothing
    page->FillWptList();
    env.services.messages.clear();
    f->calls.clear();
    const QString path = QString::fromStdString((dir / c.name).string());
    testenv::writeFile(dir / c.name, c.bytes);
    env.services.openAnswers.push_back(path);
    // Even a damaged file replaces the store, regenerates the map once and names the file in the
    // title; only a clean file reports S(167) with no message.
    QTest::mouseClick(page->tbWptFileOpen, Qt::LeftButton);
    EXPECT_EQ(StoreNames(), c.names);
    EXPECT_EQ(page->RowCount(), int(c.names.size()));
    EXPECT_EQ(f->calls, QStringList{"RefreshMap"});
    EXPECT_EQ(f->windowTitle(), mainWindowTitle + path);
    EXPECT_EQ(f->StatusText(1), S(1));
    if (c.says.isEmpty()) {
      EXPECT_EQ(f->StatusText(2), S(167));
      EXPECT_TRUE(env.services.messages.empty());
      continue;
    }
    // Otherwise panel 2 shows S(168) and one warning under caption S(1) starts with the path on
    // its own line, then the counts.
    EXPECT_EQ(f->StatusText(2), S(168));
    ASSERT_EQ(env.services.messages.size(), 1u);
    const auto& m = env.services.messages[0];
    EXPECT_EQ(m.icon, Icon::Warning);
    EXPECT_EQ(m.caption, S(1));
    EXPECT_TRUE(m.text.startsWith(path + "\n")) << m.text.toStdString();
    for (const QString& part : c.says) EXPECT_TRUE(m.text.contains(part)) << m.text.toStdString();
  }
}

// A file that cannot be read, or of which nothing can be read, is refused:
// the waypoints, the list, the map and the title stay as they were.
TEST_F(WaypointPage, BadDeviceFilesLeaveStoreAndPageAsTheyWere) {
  const fs::path dir = testenv::scratchDir("wpt-open");
  AddPoi(2014, 5, 3, 8, 0, 0, 1, 1, 0);
  poiStorage.MarkSaved();  // as if loaded: the opens ask nothing
  page->FillWptList();
  const QString title = f->windowTitle();
  const std::string good = WptRecord();
  // Copies the sound record with one byte changed.
  auto with = [&](std::size_t at, char byte) {
    std::string r = good;
    r[at] = byte;
    return r;
  };
  struct Bad {
    const char* name;
    std::string bytes;
    const char* why;
  };
  // cut.wpt is 7 bytes only; month.wpt holds two unreadable records; east.wpt is a 16-byte record
  // with its last four bytes replaced, then the first 9 bytes of a record. None yields a waypoint.
  const Bad files[] = {
      {"cut.wpt", std::string(7, '\x01'), "No waypoint could be read. 1 record left out: one record cut short"},
      {"month.wpt", with(1, 13) + with(11, 0x10), "No waypoint could be read. 2 records left out: 2 unreadable"},
      {"east.wpt", std::string(good, 0, 12) + "\x01\x02\x03\x04" + std::string(good, 0, 9),
       "2 records left out: one record cut short at the end of the file (9 of its 16 bytes), 1 unreadable"},
  };
  for (const Bad& b : files) testenv::writeFile(dir / b.name, b.bytes);
  // Besides the damaged files: a missing file and the folder itself.
  std::vector<std::pair<fs::path, const char*>> cases = {{dir / "none.wpt", "No such file"},
                                                         {dir, "Is a directory"}};
  for (const Bad& b : files) cases.emplace_back(dir / b.name, b.why);
  for (const auto& [bad, why] : cases) {
    SCOPED_TRACE(bad.string());
    env.services.messages.clear();
    f->calls.clear();
    env.services.openAnswers.push_back(QString::fromStdString(bad.string()));
    QTest::mouseClick(page->tbWptFileOpen, Qt::LeftButton);
    EXPECT_EQ(f->StatusText(2), S(168));
    ASSERT_EQ(env.services.messages.size(), 1u);
    EXPECT_EQ(env.services.messages[0].icon, Icon::Error);
    // Every refused open shows one error starting "S168: <path>", keeps the store's single
    // waypoint and the list's one row, makes no RefreshMap and keeps the title.
    EXPECT_TRUE(env.services.messages[0].text.startsWith(S(168) + ": " + QString::fromStdString(bad.string())));
    EXPECT_TRUE(env.services.messages[0].text.contains(QString::fromUtf8(why)))
        << env.services.messages[0].text.toStdString();
    EXPECT_EQ(StoreNames(), std::vector<std::string>{"2014/05/03 08:00:00"});
    EXPECT_EQ(page->RowCount(), 1);
    EXPECT_TRUE(f->calls.isEmpty());
    EXPECT_EQ(f->windowTitle(), title);
  }
  // A pipe holding a sound file is not opened: the open would wait for a writer for ever.
  {
    // A named pipe with a sound record behind it; Opened() tells whether the program ever opened
    // its end.
    testenv::PipeFeed pipe(dir / "pipe.wpt", good);
    ASSERT_TRUE(pipe.Made());
    env.services.messages.clear();
    env.services.openAnswers.push_back(QString::fromStdString((dir / "pipe.wpt").string()));
    page->bgWptFile_OpenClick();
    EXPECT_FALSE(pipe.Opened());
    EXPECT_EQ(f->StatusText(2), S(168));
    ASSERT_EQ(env.services.messages.size(), 1u);
    EXPECT_TRUE(env.services.messages[0].text.contains("This is not a file.")) << env.services.messages[0].text.toStdString();
    EXPECT_EQ(StoreNames(), std::vector<std::string>{"2014/05/03 08:00:00"});
  }
  // Whatever follows the end record (the 0xFF of erased memory) is not read.
  testenv::FixedZone zone("UTC0");
  env.services.messages.clear();
  // A sound record, a full 16-byte run of 0xFF, then 3 more bytes: only the first record is read,
  // and the 3 bytes are not reported as a record cut short.
  testenv::writeFile(dir / "ended.wpt", good + std::string(16, '\xFF') + "\x01\x02\x03");
  env.services.openAnswers.push_back(QString::fromStdString((dir / "ended.wpt").string()));
  page->bgWptFile_OpenClick();
  EXPECT_EQ(f->StatusText(2), S(167));
  EXPECT_TRUE(env.services.messages.empty());
  ASSERT_EQ(poiStorage.GetCount(), 1);
  // The record reads back as 08:00:00 under UTC, icon 2, at 1.5 / -2.5.
  EXPECT_EQ(std::string(poiStorage.At(0)->Name), "2014/05/03 08:00:00");
  EXPECT_EQ(poiStorage.At(0)->Icon, 2);
  EXPECT_NEAR(poiStorage.At(0)->Latitude, 1.5, 1e-9);
  EXPECT_NEAR(poiStorage.At(0)->Longitude, -2.5, 1e-9);
}

// The load reports and the reasons of a failed open or save in the chosen
// language; the first line ("Error: <file>") and the captions stay the
// language file's.
TEST_F(WaypointPage, LoadReportsAndFailuresInTheChosenLanguage) {
  testenv::FixedZone zone("UTC0");
  const fs::path dir = testenv::scratchDir("wpt-languages");
  std::string badMonth = WptRecord(1);
  badMonth[1] = 13;
  // cut.wpt: two records and 7 bytes; mixed.wpt: a bad record, a repeated second and 3 bytes;
  // none.wpt: two unreadable records only; folder.wpt is a folder and pipe.wpt a pipe.
  testenv::writeFile(dir / "cut.wpt", WptRecord(0) + WptRecord(2) + std::string(7, '\x01'));
  testenv::writeFile(dir / "mixed.wpt", WptRecord(0) + badMonth + WptRecord(2) + WptRecord(2) + std::string(3, '\x01'));
  testenv::writeFile(dir / "none.wpt", badMonth + badMonth);
  fs::create_directories(dir / "folder.wpt");
  testenv::PipeFeed pipe(dir / "pipe.wpt", WptRecord(0));  // never opened
  ASSERT_TRUE(pipe.Made());
  const auto at = [&](const char* name) { return QString::fromStdString((dir / name).string()); };
  struct Case {
    const char* language;
    bool save;
    QString path;
    Icon icon;
    QString text;  // of the box
    QString reason;  // in the status panel, where the box gives one
  };
  // Warnings carry only the path and the report, errors start "S168: <path>"; the last three cases
  // fail before any record is read, so their reason comes from the system.
  const Case cases[] = {
      {"de", false, at("cut.wpt"), Icon::Warning,
       at("cut.wpt") + "\n2 Wegpunkte gelesen. 1 Datensatz ausgelassen: ein unvollständiger Datensatz am Dateiende (7 seiner 16 Bytes).", {}},
      {"ja", false, at("mixed.wpt"), Icon::Warning,
       at("mixed.wpt") + "\n2 件のウェイポイントを読み込みました。3 件のレコードを除外しました: ファイル末尾で途切れたレコード 1 件 "
                         "(16 バイト中 3 バイト)、読み取れないもの 1 件 (有効な時刻がない、緯度 90 度または経度 180 度を超える位置、"
                         "または画像のないアイコン番号)、前のウェイポイントと同じ秒のもの 1 件。", {}},
      {"zh_CN", false, at("mixed.wpt"), Icon::Warning,
       at("mixed.wpt") + "\n已读取 2 个航点。已略过 3 条记录：文件末尾有 1 条记录不完整 (16 字节中只有 3 字节)、"
                         "1 条无法读取 (没有有效时间、位置超出纬度 90 度或经度 180 度，或图标编号没有对应的图片)、"
                         "1 条与之前的某个航点时间相同 (同一秒)。", {}},
      {"de", false, at("mixed.wpt"), Icon::Warning,
       at("mixed.wpt") + "\n2 Wegpunkte gelesen. 3 Datensätze ausgelassen: ein unvollständiger Datensatz am Dateiende "
                         "(3 seiner 16 Bytes), 1 unlesbar (keine gültige Zeit, eine Position jenseits von 90 Grad Breite "
                         "oder 180 Grad Länge oder eine Symbolnummer ohne Bild), 1 aus derselben Sekunde wie ein früherer Wegpunkt.", {}},
      {"ja", false, at("none.wpt"), Icon::Error,
       S(168) + ": " + at("none.wpt") + "\nウェイポイントを読み込めませんでした。2 件のレコードを除外しました: 読み取れないもの 2 件 "
                                        "(有効な時刻がない、緯度 90 度または経度 180 度を超える位置、または画像のないアイコン番号)。"
                                        "現在のウェイポイントはそのまま残ります。", {}},
      {"de", false, at("none.wpt"), Icon::Error,
       S(168) + ": " + at("none.wpt") + "\nEs konnte kein Wegpunkt gelesen werden. 2 Datensätze ausgelassen: 2 unlesbar "
                                        "(keine gültige Zeit, eine Position jenseits von 90 Grad Breite oder 180 Grad Länge oder "
                                        "eine Symbolnummer ohne Bild). Die vorhandenen Wegpunkte bleiben unverändert.", {}},
      {"de", false, at("pipe.wpt"), Icon::Error, S(168) + ": " + at("pipe.wpt") + "\nDies ist keine Datei.",
       "Dies ist keine Datei."},
      {"ja", false, at("pipe.wpt"), Icon::Error, S(168) + ": " + at("pipe.wpt") + "\nこれはファイルではありません。",
       "これはファイルではありません。"},
      {"ja", true, at("gone/x.wpt"), Icon::Error,
       S(168) + ": " + at("gone/x.wpt") + "\nそのようなファイルやディレクトリはありません: " + at("gone"),
       "そのようなファイルやディレクトリはありません"},
      {"de", true, at("full.wpt"), Icon::Error, S(168) + ": " + at("full.wpt") + "\nDatei zu groß", "Datei zu groß"},
      // Opens that fail before any record is read: the system's reason, in the chosen language.
      {"de", false, at("missing.wpt"), Icon::Error,
       S(168) + ": " + at("missing.wpt") + "\nDatei oder Verzeichnis nicht gefunden", "Datei oder Verzeichnis nicht gefunden"},
      {"ja", false, at("folder.wpt"), Icon::Error, S(168) + ": " + at("folder.wpt") + "\nディレクトリです", "ディレクトリです"},
      {"de", false, at("gone/deeper/x.wpt"), Icon::Error,
       S(168) + ": " + at("gone/deeper/x.wpt") + "\nDatei oder Verzeichnis nicht gefunden: " + at("gone"),
       "Datei oder Verzeichnis nicht gefunden"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.path.toStdString());
    // Speaking holds the chosen language for the scope of this case.
    uitest::Speaking speaking(env, QString::fromLatin1(c.language));
    env.services.messages.clear();
    if (c.save) {
      // Ten waypoints make a 160-byte file, above the 64-byte limit, so full.wpt fails on its size
      // while gone/x.wpt fails earlier on its missing folder.
      poiStorage.Clear();
      for (int i = 0; i < 10; ++i) AddPoi(2014, 6, 1, 8, 0, i, 1, 1, 0);
      page->FillWptList();
      env.services.saveAnswers.push_back(c.path);
      testenv::FileSizeLimit limit(64);
      page->bgWptFile_SaveClick();
    } else {
      poiStorage.MarkSaved();  // what a failed save left: the open asks nothing
      env.services.openAnswers.push_back(c.path);
      QTest::mouseClick(page->tbWptFileOpen, Qt::LeftButton);
    }
    EXPECT_EQ(f->StatusText(2), S(168));
    // Panel 3 is checked only where the case gives a reason; the load reports leave it unchecked.
    if (!c.reason.isEmpty()) {
      EXPECT_EQ(f->StatusText(3), c.reason);
    }
    ASSERT_EQ(env.services.messages.size(), 1u);
    // A report of what was read warns under "Waypoint"; failures are the file page's.
    EXPECT_EQ(env.services.messages[0].caption, c.icon == Icon::Warning ? S(1) : S(115));
    EXPECT_EQ(env.services.messages[0].icon, c.icon);
    EXPECT_EQ(env.services.messages[0].text, c.text);
  }
}

// --- exports ---------------------------------------------------------------------------

TEST_F(WaypointPage, GpxExportOfTheListedRowsValidatesAndGpsbabelReadsItBack) {
  const fs::path dir = testenv::scratchDir("wpt-gpx");
  AddPoi(2014, 5, 3, 8, 4, 5, 48.1371, 11.5754, 3);
  AddPoi(2014, 5, 3, 9, 0, 0, -33.8688, 151.2093, 1);
  AddPoi(2014, 5, 4, 9, 0, 0, 0.00005, -0.5, 3);
  // Three waypoints have icon 3 and one icon 1; this name holds quotes, angle brackets, an
  // ampersand and a script end tag.
  mapstores::AddWaypoint("a \"b\" <c> & </script>", 10, 20, 3);
  page->cmbSelIcon->setCurrentIndex(3);  // three of the four
  const QString file = QString::fromStdString((dir / "poi.gpx").string());
  env.services.saveAnswers.push_back(file);
  QTest::mouseClick(page->tbWPTToGPX, Qt::LeftButton);
  EXPECT_EQ(f->StatusText(2), S(167));
  EXPECT_EQ(f->windowTitle(), mainWindowTitle + file);
  EXPECT_EQ(env.services.fileDialogs.back().filter, S(142));
  // The file must validate against the fixtures' GPX 1.1 schema, without network access.
  EXPECT_EQ(run("xmllint --noout --nonet --schema '" + (testenv::fixturesDir() / "gpx-1.1.xsd").string() + "' '" +
                (dir / "poi.gpx").string() + "'"),
            0);
  // gpsbabel reads the GPX back into CSV: the three exported positions and the name with
  // "</script>" must return, and the icon-1 waypoint at -33.8688 must be absent, since only listed
  // rows are exported.
  ASSERT_EQ(run("gpsbabel -i gpx -f '" + (dir / "poi.gpx").string() + "' -o unicsv -F '" + (dir / "poi.csv").string() +
                "'"),
            0);
  const std::string csv = testenv::readFile(dir / "poi.csv");
  EXPECT_NE(csv.find("48.137100,11.575400"), std::string::npos) << csv;
  EXPECT_NE(csv.find("0.000050,-0.500000"), std::string::npos) << csv;
  EXPECT_NE(csv.find("10.000000,20.000000"), std::string::npos) << csv;
  EXPECT_NE(csv.find("</script>"), std::string::npos) << csv;
  EXPECT_EQ(csv.find("-33.868800"), std::string::npos) << csv;

  // A file that cannot be written: 168 with the reason, never 167.
  env.services.saveAnswers.push_back(QString::fromStdString((dir / "no" / "poi.gpx").string()));
  page->tbWPTToGPXClick();
  EXPECT_EQ(f->StatusText(2), S(168));
  ASSERT_EQ(env.services.messages.size(), 1u);
  EXPECT_TRUE(env.services.messages[0].text.contains("No such file")) << env.services.messages[0].text.toStdString();

  // An empty list: silently nothing.
  env.services.messages.clear();
  // Icon 9 lists nothing: no file dialog and no message.
  page->cmbSelIcon->setCurrentIndex(9);
  const std::size_t dialogs = env.services.fileDialogs.size();
  page->tbWPTToGPXClick();
  EXPECT_EQ(env.services.fileDialogs.size(), dialogs);
  EXPECT_TRUE(env.services.messages.empty());
}

TEST_F(WaypointPage, KmlExportOfTheSelectedRows) {
  const fs::path tmp = testenv::scratchDir("wpt-kml");
  // TEMP is saved and pointed at the scratch folder, where the KML export then writes its file.
  const std::string oldTemp = std::getenv("TEMP") ? std::getenv("TEMP") : "";
  setenv("TEMP", tmp.c_str(), 1);
  std::vector<QString> opened;
  // The shell opener is replaced so the written file's path is recorded instead of opened; the
  // previous opener is put back at the end.
  auto previous = desktop::SetShellOpener([&](const QString& path) {
    opened.push_back(path);
    return true;
  });
  // The button works only where a globe viewer is installed.
  EXPECT_FALSE(page->tbWPTToGoogle->isEnabled());
  // The form is rebuilt after the environment reports an application for the KML type; the button
  // is enabled on a form created with that application present.
  f.reset();
  env.services.applications << QStringLiteral("application/vnd.google-earth.kml+xml");
  f = std::make_unique<WptMain>();
  page = f->pgWaypoint;
  f->PageLoaded = true;
  ASSERT_TRUE(page->tbWPTToGoogle->isEnabled());
  for (int i = 0; i < 6; ++i) AddPoi(2014, 5, 3, 8, 0, i, 40 + i, 10 + i, 0);
  page->FillWptList();
  QTest::mouseClick(page->tbWPTToGoogle, Qt::LeftButton);  // nothing selected: nothing written
  EXPECT_TRUE(opened.empty());
  // Rows 4 and 2 are selected: both are named in the file, row 3 is absent, and row 4's position
  // (latitude 44, longitude 14) is written longitude first as "14,44".
  for (int row : {4, 2})
    page->lvWpt->selectionModel()->select(page->lvWpt->model()->index(row, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
  QTest::mouseClick(page->tbWPTToGoogle, Qt::LeftButton);
  ASSERT_EQ(opened.size(), 1u);
  const std::string kml = testenv::readFile(opened[0].toStdString());
  EXPECT_NE(kml.find("<name>Kartovex POI 2</name>"), std::string::npos);
  EXPECT_NE(kml.find("<name>Kartovex POI 4</name>"), std::string::npos);
  EXPECT_NE(kml.find("<coordinates>14,44</coordinates>"), std::string::npos);
  EXPECT_EQ(kml.find("Kartovex POI 3"), std::string::npos);
  EXPECT_EQ(run("xmllint --noout --nonet '" + opened[0].toStdString() + "'"), 0);

  // No folder for the file: 168 and why.
  setenv("TEMP", (tmp / "missing").c_str(), 1);
  page->tbWPTToGoogleClick();
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_EQ(f->StatusText(2), S(168));
  EXPECT_EQ(env.services.messages.size(), 1u);
  desktop::SetShellOpener(previous);
  if (oldTemp.empty())
    unsetenv("TEMP");
  else
    setenv("TEMP", oldTemp.c_str(), 1);
}

// --- the coordinate converter ----------------------------------------------------------

TEST(GpsConverter, FormatDms) {
  // The converter needs the application object, made here since this test has no fixture.
  uitest::App();
  // 48.137154 is 48 degrees and 0.137154 × 60 = 8.229 minutes, 0.229 × 60 ≈ 13.7 seconds, shown
  // rounded as 14. 10.99999 and 59.99999999 round up through the seconds to whole degrees.
  // Negative values carry the sign on degrees and minutes, e.g. -12.5 gives -12º -30' 0".
  const std::pair<double, const char*> cases[] = {
      {48.137154, "48º 8' 14\""}, {0.5, "0º 30' 0\""},       {10.99999, "11º 0' 0\""},
      {-12.5, "-12º -30' 0\""},   {-10.99999, "-11º 0' 0\""}, {59.99999999, "60º 0' 0\""},
      {1.0, "1º 0' 0\""},         {0.0, "0º 0' 0\""},
  };
  for (const auto& [x, want] : cases)
    EXPECT_EQ(TFormGPSConverter::FormatDms(x), QString::fromUtf8(want)) << x;
  // NaN, infinity and a value too large give an empty text.
  EXPECT_EQ(TFormGPSConverter::FormatDms(std::nan("")), QString());
  EXPECT_EQ(TFormGPSConverter::FormatDms(HUGE_VAL), QString());
  EXPECT_EQ(TFormGPSConverter::FormatDms(1e300), QString());
}

TEST_F(WaypointPage, ConverterShowsTheSelectedRow) {
  AddPoi(2014, 5, 3, 8, 0, 0, 48.137154, -12.5, 0);
  page->FillWptList();
  QString lat, latDms, lonDms;
  env.services.onDialog = [&](QDialog& d) {
    auto* c = qobject_cast<TFormGPSConverter*>(&d);
    lat = c->lblLat->text();
    latDms = c->lblLatGMS->text();
    lonDms = c->lblLongGMS->text();
    // A comma reads as a point; junk leaves the last output.
    c->lblLat->setText(QStringLiteral("0,5"));
    c->lblLatExit();
    EXPECT_EQ(c->lblLat->text(), "0.5");
    EXPECT_EQ(c->lblLatGMS->text(), QString::fromUtf8("0º 30' 0\""));
    c->lblLat->setText(QStringLiteral("north"));
    c->lblLatExit();
    EXPECT_EQ(c->lblLatGMS->text(), QString::fromUtf8("0º 30' 0\""));
    return int(QDialog::Accepted);
  };
  page->mnuConverter->trigger();  // no row selected: empty inputs
  EXPECT_EQ(lat, "");
  EXPECT_EQ(latDms, "");
  // With the row selected the converter opens on its latitude and both degree-minute-second forms.
  page->SelectRow(0);
  page->mnuConverterClick();
  EXPECT_EQ(lat, "48.137154");
  EXPECT_EQ(latDms, QString::fromUtf8("48º 8' 14\""));
  EXPECT_EQ(lonDms, QString::fromUtf8("-12º -30' 0\""));
}

// --- the icon images -------------------------------------------------------------------

// What the PNG file says about itself: the header fields and a tRNS entry.
struct PngFacts {
  // Header fields stay 0 and the colour type -1 unless an IHDR is read, so a file that is not a
  // PNG fails every check on them.
  int width = 0, height = 0, bitDepth = 0, colourType = -1;
  bool hasTrns = false;
  int trnsRed = -1, trnsGreen = -1, trnsBlue = -1;
};

// Walks the chunks after the 8-byte signature: each is a 4-byte big-endian length, a 4-byte type,
// the data and a 4-byte CRC; a chunk running past the end stops the walk, keeping what was read so
// far.
PngFacts ReadPngChunks(const QString& path) {
  PngFacts facts;
  const std::string b = testenv::readFile(path.toStdString());
  auto be32 = [&](std::size_t at) {
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
           uint32_t(uint8_t(b[at + 3]));
  };
  // Without the PNG signature the empty facts are returned.
  if (b.size() < 8 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return facts;
  for (std::size_t at = 8; at + 8 <= b.size();) {
    const uint32_t len = be32(at);
    const std::string type = b.substr(at + 4, 4);
    const std::size_t data = at + 8;
    if (data + len + 4 > b.size()) break;
    if (type == "IHDR") {
      facts.width = int(be32(data));
      facts.height = int(be32(data + 4));
      facts.bitDepth = uint8_t(b[data + 8]);
      facts.colourType = uint8_t(b[data + 9]);
    } else if (type == "tRNS" && len == 6) {
      facts.hasTrns = true;
      // be32(data - 2) reads bytes data-2 to data+1, so its low 16 bits are bytes data and data+1,
      // the red sample; green and blue come the same way from data+2 and data+4.
      facts.trnsRed = int(be32(data - 2) & 0xFFFF);
      facts.trnsGreen = int(be32(data) & 0xFFFF);
      facts.trnsBlue = int(be32(data + 2) & 0xFFFF);
    }
    // Next chunk: past the data and the 4-byte CRC, e.g. an IHDR of length 13 at 8 moves the walk
    // to 8 + 8 + 13 + 4 = 33.
    at = data + len + 4;
  }
  return facts;
}

// The bevel style as the rings are described: black outermost, a dark line
// along row 22, light grey at columns 1 and 22 and along row 21, lighter at
// columns 2 and 21 and along rows 1 and 20, the colour inside.
QRgb BevelPixel(int x, int y, QRgb colour) {
  // Order matters: row 22 is tested before columns 1 and 22, so (1,22) is 0xA0, while (22,21) is
  // 0xC0 and (21,20) is 0xE0.
  if (x == 0 || x == 23 || y == 0 || y == 23) return qRgb(0, 0, 0);
  if (y == 22) return qRgb(0xA0, 0xA0, 0xA0);
  if (x == 1 || x == 22 || y == 21) return qRgb(0xC0, 0xC0, 0xC0);
  if (x == 2 || x == 21 || y == 1 || y == 20) return qRgb(0xE0, 0xE0, 0xE0);
  return colour;
}

class PoiIcons : public WaypointPage {
 protected:
  // Every pixel of icon file n: the ground as given, waypoint icon n on top.
  void CheckIcon(int n, QRgb colour, bool transparent) {
    SCOPED_TRACE(n);
    // Each file must be 24×24, 8-bit truecolour, with a tRNS entry naming magenta as see-through
    // exactly for the transparent style.
    const QString path = WebFile(QStringLiteral("wpt%1.png").arg(n));
    const PngFacts facts = ReadPngChunks(path);
    EXPECT_EQ(facts.width, 24);
    EXPECT_EQ(facts.height, 24);
    EXPECT_EQ(facts.bitDepth, 8);
    EXPECT_EQ(facts.colourType, 2);
    EXPECT_EQ(facts.hasTrns, transparent);
    if (transparent) {
      EXPECT_EQ(facts.trnsRed, 255);
      EXPECT_EQ(facts.trnsGreen, 0);
      EXPECT_EQ(facts.trnsBlue, 255);
    }
    QImage image;
    ASSERT_TRUE(image.load(path));
    image = image.convertToFormat(QImage::Format_ARGB32);
    // Waypoint image n from the form's list; it is null past the list's end, and then the whole
    // file must be plain ground.
    const QImage icon = f->ilWaypoint.Pixmap(n).toImage().convertToFormat(QImage::Format_ARGB32);
    int iconPixels = 0;
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x) {
        // The transparent style has no bevel: the ground is the plain colour everywhere.
        QRgb want = transparent ? colour : BevelPixel(x, y, colour);
        // The icon is 16×16 at offset 4, covering 4 to 19 in both directions; only its pixels with
        // non-zero alpha count, and those must appear fully opaque.
        const bool inIcon = !icon.isNull() && x >= 4 && x < 20 && y >= 4 && y < 20 && qAlpha(icon.pixel(x - 4, y - 4));
        if (inIcon) {
          want = icon.pixel(x - 4, y - 4) | 0xFF000000;
          ++iconPixels;
        }
        const QRgb got = image.pixel(x, y);
        // ASSERT stops at the first wrong pixel rather than reporting all 576.
        ASSERT_EQ(got & 0xFFFFFF, want & 0xFFFFFF) << x << "," << y;
        // A reader that honours tRNS sees the ground as see-through.
        ASSERT_EQ(qAlpha(got), transparent && !inIcon ? 0 : 255) << x << "," << y;
      }
    // An icon that exists must have left at least one pixel.
    if (n < f->ilWaypoint.Count()) {
      EXPECT_GT(iconPixels, 0);
    }
  }
};

TEST_F(PoiIcons, BevelAndTransparentStylesPixelByPixel) {
  // 21 images, so files wpt0 to wpt20 and no wpt21.
  ASSERT_EQ(f->ilWaypoint.Count(), 21);
  // Colours are passed as 0x00BBGGRR: 0x00D08040 is red 0x40, green 0x80, blue 0xD0.
  ASSERT_TRUE(page->RenderPoiIcons(true, 0x00D08040, false));  // 0x00BBGGRR
  for (int n = 0; n < 21; ++n) CheckIcon(n, qRgb(0x40, 0x80, 0xD0), false);
  EXPECT_FALSE(QFileInfo::exists(WebFile("wpt21.png")));
  // kMagenta in the transparent style: ground 255, 0, 255 marked by tRNS, and status panel 2 ends
  // empty.
  ASSERT_TRUE(page->RenderPoiIcons(true, TWaypointPage::kMagenta, true));
  for (int n = 0; n < 21; ++n) CheckIcon(n, qRgb(0xFF, 0x00, 0xFF), true);
  EXPECT_EQ(f->StatusText(2), "");
}

TEST_F(PoiIcons, WithoutForceOnlyTheMissingFileIsDrawn) {
  ASSERT_TRUE(page->RenderPoiIcons(true, 0x00FF0000, false));
  // wpt0 in blue is kept for later comparison, and wpt3 is replaced by text that is not a PNG.
  const std::string blue = testenv::readFile(WebFile("wpt0.png").toStdString());
  testenv::writeFile(WebFile("wpt3.png").toStdString(), "kept");
  // All present: nothing written, the status bar untouched.
  f->SetStatusText(2, QStringLiteral("before"));
  // Without force an existing file is not redrawn, even the non-PNG wpt3, and with nothing missing
  // the status panel keeps its text.
  ASSERT_TRUE(page->RenderPoiIcons(false, 0xFFFFFF, false));
  EXPECT_EQ(f->StatusText(2), "before");
  fs::remove(WebFile("wpt7.png").toStdString());
  // Only the removed wpt7 is drawn, in white; wpt0 stays blue and the status panel is cleared.
  ASSERT_TRUE(page->RenderPoiIcons(false, 0xFFFFFF, false));
  CheckIcon(7, qRgb(0xFF, 0xFF, 0xFF), false);
  EXPECT_EQ(testenv::readFile(WebFile("wpt3.png").toStdString()), "kept");
  EXPECT_EQ(testenv::readFile(WebFile("wpt0.png").toStdString()), blue);
  EXPECT_EQ(f->StatusText(2), "");
}

TEST_F(PoiIcons, AShortStripGivesPlainSquares) {
  // A strip of three 16×16 icons in magenta with a green line along row 8; magenta is the mask
  // colour, so only the line is icon.
  QImage strip(16 * 3, 16, QImage::Format_RGB32);
  strip.fill(qRgb(0xFF, 0x00, 0xFF));
  for (int x = 0; x < strip.width(); ++x) strip.setPixel(x, 8, qRgb(0, 0x80, 0));
  f->ilWaypoint.Clear();
  f->ilWaypoint.AddMasked(strip, QColor(0xFF, 0x00, 0xFF));
  ASSERT_TRUE(page->RenderPoiIcons(true, 0xFFFFFF, false));
  // Icon 2 is in the strip; 3 and 20 are past its end and become plain bevel squares.
  CheckIcon(2, qRgb(0xFF, 0xFF, 0xFF), false);
  CheckIcon(3, qRgb(0xFF, 0xFF, 0xFF), false);
  CheckIcon(20, qRgb(0xFF, 0xFF, 0xFF), false);
}

TEST_F(PoiIcons, AWebFolderThatCannotBeWrittenStopsWithOneMessage) {
  const fs::path web = pathManager->GetWebDir().toStdString();
  // A plain file takes the web folder's place, so the first icon file cannot be written: the
  // render returns false after one S(115) message naming wpt0.png, clears the status panel and
  // leaves no override cursor.
  fs::remove_all(web);
  testenv::writeFile(web, "a file where the folder was");
  EXPECT_FALSE(page->RenderPoiIcons(true, 0xFFFFFF, false));
  ASSERT_EQ(env.services.messages.size(), 1u);
  EXPECT_EQ(env.services.messages[0].caption, S(115));
  EXPECT_TRUE(env.services.messages[0].text.contains("wpt0.png")) << env.services.messages[0].text.toStdString();
  EXPECT_EQ(f->StatusText(2), "");
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(PoiIcons, OpeningTheSettingsTabShowsTheIconFile) {
  TProgramPage& program = *f->pgSetKVX;
  QShowEvent shown;
  QCoreApplication::sendEvent(&program, &shown);  // no file yet: no picture
  EXPECT_TRUE(program.imgPOI->pixmap().isNull());
  // After a transparent render, showing the tab again loads the preview: its corner is see-through
  // and the icon at (8,8) opaque.
  ASSERT_TRUE(page->RenderPoiIcons(true, TWaypointPage::kMagenta, true));
  QCoreApplication::sendEvent(&program, &shown);
  const QImage preview = program.imgPOI->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(preview.size(), QSize(24, 24));
  EXPECT_EQ(qAlpha(preview.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(preview.pixel(8, 8)), 255);  // the icon itself
}

TEST_F(PoiIcons, SettingsControlsPreviewGenerateAndRefresh) {
  TProgramPage& program = *f->pgSetKVX;
  // A colour changes the preview only.
  env.services.colourAnswers.push_back(QColor(0, 0, 255));
  // The colour dialog starts from white; the chosen blue changes only the preview, a black corner
  // with blue inside at (10,2), and writes no file.
  QTest::mouseClick(program.pnlPOIColor, Qt::LeftButton);
  ASSERT_EQ(env.services.colourAsked.size(), 1u);
  EXPECT_EQ(env.services.colourAsked[0], QColor(Qt::white));
  QImage preview = program.imgPOI->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(preview.size(), QSize(24, 24));
  EXPECT_EQ(preview.pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(preview.pixel(10, 2), qRgb(0, 0, 255));
  EXPECT_FALSE(QFileInfo::exists(WebFile("wpt0.png")));
  // The transparent style's preview: magenta ground, see-through.
  program.chkPOITrans->click();
  preview = program.imgPOI->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(qAlpha(preview.pixel(0, 0)), 0);
  // Generate: all 21 in the transparent style; no rows, no new map page.
  f->calls.clear();
  // Generate writes all 21 files in the transparent style; with no rows listed the map page is not
  // regenerated.
  program.btnGeneratePOIs->click();
  for (int n = 0; n < 21; ++n) EXPECT_TRUE(ReadPngChunks(WebFile(QStringLiteral("wpt%1.png").arg(n))).hasTrns);
  EXPECT_TRUE(f->calls.isEmpty());
  // With a row listed, and the bevel style in the panel's colour.
  AddPoi(2014, 5, 3, 8, 0, 0, 1, 1, 0);
  page->FillWptList();
  // The style goes back to bevel; generating with a row listed draws the files in blue and
  // regenerates the map once.
  program.chkPOITrans->click();
  program.btnGeneratePOIs->click();
  CheckIcon(5, qRgb(0, 0, 255), false);
  EXPECT_EQ(f->calls, QStringList{"RefreshMap"});
  preview = program.imgPOI->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(preview.pixel(10, 2), qRgb(0, 0, 255));
}

}  // namespace

// The date filter writes its date as the chosen language does, month names
// included, and keeps its date through a language change.
TEST_F(WaypointPage, DateFilterSpeaksTheChosenLanguage) {
  // Both language files hold 174 numbered strings.
  env.WriteExe("Deutsch.txt", uitest::NumberedLanguage(174));
  env.WriteExe("Japanese.txt", uitest::NumberedLanguage(174));
  page->DateTimePicker->setDate(QDate(2026, 12, 11));
  const struct {
    int lang;
    const char* text;
  } cases[] = {{0, "11 Dec 2026"}, {1, "11.12.26"}, {6, "2026/12/11"}, {0, "11 Dec 2026"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    f->cmbLanguage->setCurrentIndex(c.lang);
    EXPECT_EQ(page->DateTimePicker->date(), QDate(2026, 12, 11));
    EXPECT_EQ(page->DateTimePicker->text(), QString::fromUtf8(c.text));
  }
}

// The real map page: the rows of one day under the day filter, picked with
// gaps, are deleted, then a few scattered ones without the filter. The
// page's points stay those of the store, in its order, and a click on a
// row left chooses that waypoint on the page.
TEST(WaypointPageLive, DeletedRowsLeaveThePageWithTheStoresWaypoints) {
  uitest::ProgramEnv env("WaypointPageLive");
  mapstores::ClearAll();
  uitest::LiveMap live(env, QStringLiteral("[GUI]\r\nFirst=0\r\nWaypoint=1\r\nBeep=0\r\n"));
  // The icons i % 21 run from 0 to 20, all below this IconCount.
  poiStorage.IconCount = 21;
  constexpr int kPerDay = 10000;
  // 30,000 waypoints, 10,000 on each of 1, 2 and 3 May; the hour comes from i % 10000 and minute
  // and second from i itself, e.g. i = 13725 is 2 May 01:48:45, and latitude rises by 1e-5 per
  // waypoint.
  for (int i = 0; i < 3 * kPerDay; ++i)
    AddPoi(2024, 5, 1 + i / kPerDay, i % kPerDay / 3600, i % 3600 / 60, i % 60, 45 + i * 1e-5, 9, i % 21);
  {
    // The form is scoped so it is destroyed, writing its settings back, before the stores are
    // cleared.
    WptLiveMain f;
    f.PageControl->setCurrentWidget(f.pgWaypoint);
    f.show();
    ASSERT_TRUE(mapweb::WaitFor([&] { return f.PageLoaded; }));
    // The web page behind the map view, where the scripts below are evaluated.
    QWebEnginePage* web = qobject_cast<QWebEngineView*>(f.MapBrowser()->Widget())->page();
    // Polls the page until its point list, data and markers all have the store's count, each title
    // matches its list entry in order and each marker is on a map; the script returns the joined
    // titles or an empty text, compared with the store's names.
    const auto pageHoldsTheStore = [&] {
      QStringList names;
      for (int i = 0; i < poiStorage.GetCount(); ++i) names << QString::fromUtf8(poiStorage.At(i)->Name);
      const QString want = names.join(QLatin1Char('\n'));
      return mapweb::WaitFor([&] {
        return mapweb::Eval(web, QStringLiteral(
                                     "var t = Array.prototype.map.call(document.getElementById('wptPointList').options,"
                                     "  function (o) { return o.text; });"
                                     "wptData.length === t.length && wptMarkers.length === t.length &&"
                                     "wptData.every(function (w, i) { return w.title === t[i] && wptMarkers[i].map; })"
                                     "  ? t.join('\\n') : ''"))
                   .toString() == want;
      });
    };
    ASSERT_TRUE(pageHoldsTheStore());

    TWaypointPage& page = *f.pgWaypoint;
    // Under the 2 May filter all 10,000 rows are selected and every seventh (0, 7, ..., 9996)
    // deselected: 1,429 stay, the Delete key removes 8,571, leaving 21,429 in the store and 1,429
    // rows.
    page.DateTimePicker->setDate(QDate(2024, 5, 2));
    page.btnWptSearch->click();
    ASSERT_EQ(page.RowCount(), kPerDay);
    page.lvWpt->selectAll();
    for (int row = 0; row < kPerDay; row += 7)
      page.lvWpt->selectionModel()->select(page.lvWpt->model()->index(row, 0),
                                           QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    QTest::keyClick(page.lvWpt, Qt::Key_Delete);
    EXPECT_EQ(poiStorage.GetCount(), 3 * kPerDay - (kPerDay - (kPerDay + 6) / 7));
    EXPECT_EQ(page.RowCount(), (kPerDay + 6) / 7);
    EXPECT_TRUE(pageHoldsTheStore());

    // The filter is switched off; four scattered rows, first, second, 5000 and last, are deleted
    // through the button.
    page.btnWptSearch->click();
    const int rows = page.RowCount();
    for (int row : {0, 1, 5000, rows - 1})
      page.lvWpt->selectionModel()->select(page.lvWpt->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    page.bgWptTable_DeleteClick();
    EXPECT_EQ(page.RowCount(), rows - 4);
    EXPECT_TRUE(pageHoldsTheStore());

    // A click on the row before last must choose the same name in the page's point list.
    const int row = page.RowCount() - 2;
    const QString name = page.lvWpt->model()->index(row, 0).data().toString();
    QTest::mouseClick(page.lvWpt->viewport(), Qt::LeftButton, {},
                      page.lvWpt->visualRect(page.lvWpt->model()->index(row, 0)).center());
    EXPECT_TRUE(mapweb::WaitFor([&] {
      return mapweb::Eval(web, QStringLiteral("var l = document.getElementById('wptPointList');"
                                              "l.selectedIndex >= 0 ? l.options[l.selectedIndex].text : ''"))
                 .toString() == name;
    })) << name.toStdString();
    // The page must have logged no console errors throughout.
    EXPECT_EQ(dynamic_cast<WebMapView*>(f.MapBrowser())->ConsoleErrors(), QStringList());
  }
  mapstores::ClearAll();
}

// The real map page, changed while it loads: an edit regenerates the page
// and, while its maps script is held back, rows are deleted; a second edit
// regenerates it again, and before that page has loaded rows are deleted,
// one is added with the table's add and one is picked. Once loaded, the
// page holds the store's waypoints in order, and the picked one is chosen.
TEST(WaypointPageLive, ChangesMadeWhileThePageLoadsReachIt) {
  uitest::ProgramEnv env("WaypointPageLiveLoading");
  mapstores::ClearAll();
  uitest::LiveMap live(env, QStringLiteral("[GUI]\r\nFirst=0\r\nWaypoint=1\r\nBeep=0\r\n"));
  poiStorage.IconCount = 21;
  // 3,000 waypoints on 1 May, one per second from 00:00:00.
  for (int i = 0; i < 3000; ++i) AddPoi(2024, 5, 1, i / 3600, i % 3600 / 60, i % 60, 45 + i * 1e-4, 9, i % 21);
  env.services.onDialog = [](QDialog& d) {
    auto* e = qobject_cast<TFormPoiEditor*>(&d);
    if (!e) return int(QDialog::Rejected);
    e->edtLat->setText(QStringLiteral("46.5"));
    e->edtLon->setText(QStringLiteral("9.5"));
    e->btnActClick();
    return e->result();
  };
  {
    WptLiveMain f;
    f.PageControl->setCurrentWidget(f.pgWaypoint);
    f.show();
    ASSERT_TRUE(mapweb::WaitFor([&] { return f.PageLoaded; }));
    QWebEnginePage* web = qobject_cast<QWebEngineView*>(f.MapBrowser()->Widget())->page();
    TWaypointPage& page = *f.pgWaypoint;
    page.FillWptList();
    ASSERT_EQ(page.RowCount(), 3000);
    const auto select = [&page](std::initializer_list<int> rows) {
      page.lvWpt->clearSelection();
      for (int row : rows)
        page.lvWpt->selectionModel()->select(page.lvWpt->model()->index(row, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };

    // The first regenerated page waits for its maps script.
    live.server.hold = true;
    const int asked = live.server.requests;
    select({0});
    page.lvWptDblClick();
    ASSERT_FALSE(f.PageLoaded);
    ASSERT_TRUE(mapweb::WaitFor([&] { return live.server.requests > asked; }));
    select({1, 2, 5});
    QTest::keyClick(page.lvWpt, Qt::Key_Delete);
    ASSERT_FALSE(f.PageLoaded);

    // Released: a second edit, of row 3, regenerates again; before it loads, rows 0, 100 and the
    // last are deleted, one waypoint is added by the table's add and row 7 is picked, leaving 3000
    // − 3 − 3 + 1 = 2995.
    live.server.hold = false;
    select({3});
    page.lvWptDblClick();
    select({0, 100, page.RowCount() - 1});
    page.bgWptTable_DeleteClick();
    page.bgWptTableItems0Click();
    const int picked = 7;
    const QString pickedName = page.lvWpt->model()->index(picked, 0).data().toString();
    select({picked});
    ASSERT_FALSE(f.PageLoaded);
    ASSERT_EQ(poiStorage.GetCount(), 3000 - 6 + 1);

    ASSERT_TRUE(mapweb::WaitFor([&] { return f.PageLoaded; }));
    QStringList names;
    for (int i = 0; i < poiStorage.GetCount(); ++i) names << QString::fromUtf8(poiStorage.At(i)->Name);
    const QString want = names.join(QLatin1Char('\n'));
    const QString pageList = QStringLiteral(
        "var l = document.getElementById('wptPointList');"
        "var t = Array.prototype.map.call(l.options, function (o) { return o.text; });"
        "wptData.length === t.length && wptMarkers.length === t.length &&"
        "wptData.every(function (w, i) { return w.title === t[i] && wptMarkers[i].map; })"
        "  ? t.join('\\n') : ''");
    const QString chosen =
        QStringLiteral("var l = document.getElementById('wptPointList');"
                       "l.selectedIndex >= 0 ? l.options[l.selectedIndex].text : ''");
    EXPECT_TRUE(mapweb::WaitFor([&] { return mapweb::Eval(web, pageList).toString() == want; }));
    EXPECT_TRUE(mapweb::WaitFor([&] { return mapweb::Eval(web, chosen).toString() == pickedName; }))
        << pickedName.toStdString();
    // The edits are on the page too.
    EXPECT_TRUE(mapweb::Eval(web, QStringLiteral("wptData.filter(function (w) { return w.lat === 46.5; }).length"))
                    .toInt() >= 2);

    // From then on the page follows the list as before.
    const int row = page.RowCount() - 2;
    const QString name = page.lvWpt->model()->index(row, 0).data().toString();
    QTest::mouseClick(page.lvWpt->viewport(), Qt::LeftButton, {},
                      page.lvWpt->visualRect(page.lvWpt->model()->index(row, 0)).center());
    EXPECT_TRUE(mapweb::WaitFor([&] { return mapweb::Eval(web, chosen).toString() == name; })) << name.toStdString();
    EXPECT_EQ(dynamic_cast<WebMapView*>(f.MapBrowser())->ConsoleErrors(), QStringList());
  }
  mapstores::ClearAll();
}
