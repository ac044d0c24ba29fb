// The destination page in the real window (offscreen): filters, files on
// disk, the table buttons, the map calls it makes (through a recording map
// view), and its two dialogs, driven through the fake desktop services.
#include <gtest/gtest.h>

#include <QFile>
#include <QTest>
#include <QtEndian>
#include <QWebEngineView>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "Deststorage.h"
#include "Fakemapview.h"
#include "Filesizelimit.h"
#include "Frmcateditor.h"
#include "Frmdesteditor.h"
#include "Googlehtml.h"
#include "Jsescape.h"
#include "Korvifile.h"
#include "Livemap.h"
#include "Mainform.h"
#include "Mapstores.h"
#include "Mapwebenv.h"
#include "Uitestenv.h"
#include "Webmapview.h"
#include "Zavfile.h"

namespace {

using Icon = UiServices::Icon;
using uitest::FakeMapView;

// Drives the destination page of a real main window offscreen, against the global destStorage. Map
// calls go to a FakeMapView that records scripts and navigations, and dialogs, file pickers and
// message boxes are answered and recorded by env.services. Each DestPageTest empties the stores
// and installs the fake view before SetUp builds a DestMain; Loaded() then clears the recordings,
// so later counts cover only the steps after it. Helpers fill the store (AddDest, FilterData,
// FillSample), write ZAV or MGI files with ZavFile or KorviFile, queue answers for the open and
// save dialogs, and read the table, status panels and messages back. S(n) builds the "S<n>" text
// that the checks expect wherever the page shows its string n, and the last test runs the real web
// engine through uitest::LiveMap instead of the fake view.
QString S(int n) { return QStringLiteral("S%1").arg(n); }

// Empties the store completely (ClearAll keeps destinations of no category).
void EmptyStore() {
  // Replacing the store with a freshly built one drops every category as well as every
  // destination. MarkSaved then keeps the next command from treating the emptied store as unsaved
  // work.
  DestStorage empty;
  destStorage.ReplaceWith(empty);
  destStorage.MarkSaved();
  // These limits are globals that the checks read back. Resetting them gives each test
  // 32-character titles and categories and 200-character info, which
  // AddSendsTheStoredTitleAndRefills relies on when it expects the typed title cut to 32.
  MAX_TITLE_LEN = MAX_CATEGORY_LEN = 32;
  MAX_INFO_LEN = 200;
}

// Adds to the active list of the global store and returns the item's address, so a test can follow
// that very object through edits and deletes even when titles repeat. It returns null when AddItem
// does not answer drOk.
DestItem* AddDest(const QString& title, int category, int sub, const QString& info = QString(),
                  double lat = 48, double lng = 11) {
  auto item = std::make_unique<DestItem>(title, category, sub, info, lat, lng);
  DestItem* raw = item.get();
  // The pointer is taken before AddItem because `item` is handed to the store by reference and may
  // no longer hold it afterwards.
  const bool added = destStorage.AddItem(dlActive, item) == drOk;
  // As if loaded: the commands these tests run ask nothing.
  destStorage.MarkSaved();
  return added ? raw : nullptr;
}

// Gives the titles of the active list in store order, whatever the page's filters show. Tests use
// it to check what an open, edit or delete did to the data rather than to the table.
QStringList StoreTitles() {
  QStringList out;
  for (const auto& d : destStorage.Items(dlActive)) out << d->Title;
  return out;
}

// Gives the category names in index order; a DestItem's Category is such an index. Duplicate or
// empty names appear here just as the store holds them.
QStringList Categories() {
  QStringList out;
  for (int c = 0; c < destStorage.CategoryCount(); ++c) out << *destStorage.GetCategory(c);
  return out;
}

QStringList ComboItems(const QComboBox* combo) {
  QStringList out;
  for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
  return out;
}

// The user picks an entry.
void Pick(QComboBox* combo, int index) {
  combo->setCurrentIndex(index);
  // A programmatic setCurrentIndex never emits activated, so the signal is emitted by hand to
  // reach the page's handlers as a real pick would.
  emit combo->activated(index);
}

// Builds the form in two steps, with DeferCreate and then FormCreate, so the fake map view
// installed beforehand is in place when the page is created. The destructor writes the settings
// back before the base class tears the window down.
class DestMain : public TFormMain {
 public:
  DestMain() : TFormMain(DeferCreate{}, nullptr) { FormCreate(); }
  ~DestMain() override { WriteBackSettings(); }
};

class DestPageTest : public ::testing::Test {
 protected:
  // The environment is named after the running test, so every test gets its own folders and ini.
  DestPageTest() : env(::testing::UnitTest::GetInstance()->current_test_info()->name()) {}

  // The order matters. The stores are emptied and the fake view installed before the form exists,
  // so the form starts on an empty store and sends its map calls into `fake`. Loaded() then throws
  // away whatever the start-up recorded.
  void SetUp() override {
    mapstores::ClearAll();
    EmptyStore();
    uitest::UseFakeMapView(fake);
    env.WriteIni(uitest::AllPagesIni());
    env.Start();
    f = std::make_unique<DestMain>();
    p = f->pgDest;
    Loaded();
  }
  // Undoes SetUp in reverse: the form goes first, then the map view factory and the global stores.
  // The stores are shared by every test in the process, so they must be empty for the next one.
  void TearDown() override {
    f.reset();
    InstallMapViewFactory(nullptr);
    mapstores::ClearAll();
    EmptyStore();
  }

  // As if the map page had loaded: script calls reach it; nothing recorded.
  void Loaded() {
    // With the flag set, script calls reach the fake. Clearing the three recordings means a later
    // check such as navigated.size() == 1 counts exactly one map page regeneration after this
    // point.
    f->PageLoaded = true;
    fake->scripts.clear();
    fake->navigated.clear();
    env.services.messages.clear();
  }
  // Keeps only the scripts containing "dst_", so checks see the destination calls without the
  // others the fake records.
  QStringList DstScripts() const { return fake->scripts.filter(QStringLiteral("dst_")); }
  // Gives the caption and text of each message box shown, in order. The icon is left out here and
  // checked separately through messages.back().
  std::vector<std::pair<QString, QString>> Messages() const {
    std::vector<std::pair<QString, QString>> out;
    for (const auto& m : env.services.messages) out.emplace_back(m.caption, m.text);
    return out;
  }
  QString Status(int panel) const { return f->StatusPanel(panel)->text(); }
  // The window on show with this page in front, so that presses land on
  // buttons of their real size.
  void ShowPage() {
    f->PageControl->setCurrentWidget(p);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    ASSERT_TRUE(p->lvDest->isVisible());
  }

  // Gives the first column of every model row, that is, the titles the table shows after
  // filtering, in table order.
  QStringList Rows() const {
    QStringList out;
    for (int r = 0; r < p->RowCount(); ++r) out << p->destModel->index(r, 0).data().toString();
    return out;
  }
  // Gives the three columns of one row: title, category name and sub-category name. A sub-category
  // the store does not have shows as an empty string.
  QStringList Row(int r) const {
    QStringList out;
    for (int c = 0; c < 3; ++c) out << p->destModel->index(r, c).data().toString();
    return out;
  }
  // The user selects these rows at once.
  void Select(std::initializer_list<int> rows) {
    // Each row is selected from column 0 to column 2. ClearAndSelect replaces any earlier
    // selection, so an empty list deselects everything and the page's selection handlers run as
    // for a user.
    QItemSelection selection;
    for (int r : rows) selection.select(p->destModel->index(r, 0), p->destModel->index(r, 2));
    p->lvDest->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  }

  // The destination editor, when shown, gets `fill` and then OK.
  void OnEditor(std::function<void(TFormDestEditor&)> fill) {
    // The handler stays installed for every later dialog until it is replaced. A dialog that is
    // not the destination editor is rejected. btnAct is pressed and its result returned, so a
    // refused input yields Rejected as the real dialog would.
    env.services.onDialog = [fill](QDialog& d) {
      auto* e = qobject_cast<TFormDestEditor*>(&d);
      if (!e) return int(QDialog::Rejected);
      // The shown editor must be the one the global FormDestEditor points to while it runs.
      EXPECT_EQ(FormDestEditor, e);
      fill(*e);
      e->btnAct->click();
      return e->result();
    };
  }
  // A null lat or lon (the default QString()) leaves the position the editor was opened with. An
  // empty but non-null string would clear the field instead.
  void OnEditorType(const QString& title, const QString& lat = QString(), const QString& lon = QString()) {
    OnEditor([=](TFormDestEditor& e) {
      e.edtTitle->setText(title);
      if (!lat.isNull()) e.edtLat->setText(lat);
      if (!lon.isNull()) e.edtLon->setText(lon);
    });
  }

  // Every file the tests write lies under the environment's docs folder.
  QString FilePath(const QString& name) const { return env.Path("docs") + QLatin1Char('/') + name; }
  // Writes a destination file of the given store with the file class that
  // its extension selects.
  QString WriteFile(const QString& name, DestStorage& store) {
    const QString path = FilePath(name);
    // The extension is tested without regard to case: ".mgi" selects KorviFile, and every other
    // name selects ZavFile. Save must return 1, otherwise the test fails with the file's name.
    const bool mgi = name.endsWith(QStringLiteral(".mgi"), Qt::CaseInsensitive);
    std::unique_ptr<FileBase> file;
    if (mgi)
      file = std::make_unique<KorviFile>(store);
    else
      file = std::make_unique<ZavFile>(store);
    EXPECT_EQ(file->Save(path), 1) << name.toStdString();
    return path;
  }
  // A store of two categories ("Food", "Rest"), three destinations.
  static void FillSample(DestStorage& s) {
    const int food = s.AddCategory(QStringLiteral("Food"));
    s.AddSubCategory(food, QStringLiteral("Pizza"));
    s.AddSubCategory(food, QStringLiteral("Sushi"));
    const int rest = s.AddCategory(QStringLiteral("Rest"));
    s.AddSubCategory(rest, QStringLiteral("Bench"));
    const struct {
      const char* title;
      int c, s;
      double lat, lng;
    } items[] = {{"Luigi", food, 0, 48.1, 11.5}, {"Kyoto", food, 1, 48.2, 11.6}, {"Park", rest, 0, 47.5, 10.25}};
    for (const auto& i : items) {
      auto d = std::make_unique<DestItem>(QString::fromLatin1(i.title), i.c, i.s,
                                          QStringLiteral("info ") + QLatin1String(i.title), i.lat, i.lng);
      // The result of AddItem is not checked: `s` is freshly built and the three titles differ.
      s.AddItem(dlActive, d);
    }
  }
  QString SampleFile(const QString& name) {
    DestStorage s;
    FillSample(s);
    return WriteFile(name, s);
  }
  // Queues the path as the open dialog's answer and then clicks. With nothing queued the dialog
  // counts as cancelled, as OpenCancelledChangesNothing uses.
  void Open(const QString& path) {
    env.services.openAnswers.push_back(path);
    p->bgDestFile_OpenClick();
  }
  // Works the same way as Open, through the save dialog's queue.
  void Save(const QString& path) {
    env.services.saveAnswers.push_back(path);
    p->bgDestFile_SaveClick();
  }

  uitest::ProgramEnv env;
  // Every test reads `fake` after SetUp has passed it to UseFakeMapView.
  FakeMapView* fake = nullptr;
  std::unique_ptr<DestMain> f;
  // Points to the form's own page; it is valid only while `f` lives.
  TDestPage* p = nullptr;
};

// A fixed data set over the default categories, with a second sub-category
// in "Cafe/Hotel".
void FilterData() {
  // The new sub-category becomes index 1 of "Cafe/Hotel" (index 0), so Big Burger is filed under
  // it. Store positions are Cafe Central 0, Big Burger 1, ATM Main 2 and Airport 3, with Airport
  // under category 6. "coffee" and "Coffee" differ only in case, which is what the
  // case-sensitivity cases use.
  destStorage.AddSubCategory(0, QStringLiteral("Burgers"));
  AddDest(QStringLiteral("Cafe Central"), 0, 0, QStringLiteral("coffee and cake"));
  AddDest(QStringLiteral("Big Burger"), 0, 1, QStringLiteral("fast"));
  AddDest(QStringLiteral("ATM Main"), 1, 0, QStringLiteral("cash, Coffee"));
  AddDest(QStringLiteral("Airport"), 6, 0, QString());
}

// ---------------------------------------------------------------------------

TEST_F(DestPageTest, StartsWithTheDefaultCategoriesAndAllEntries) {
  // The store begins with the default categories. The filter combo holds those eight plus an all
  // entry S(12) at index 8, which is selected.
  EXPECT_EQ(Categories(), QStringList({"Cafe/Hotel", "Service", "Culture", "Leisure", "Sports", "Store",
                                       "Transport", "Navigation"}));
  EXPECT_EQ(*destStorage.GetSubCategory(3, 0), QStringLiteral("Amusement Park"));
  EXPECT_EQ(ComboItems(p->cmbSelCategory).size(), 9);
  EXPECT_EQ(p->cmbSelCategory->currentIndex(), 8);
  EXPECT_EQ(p->cmbSelCategory->itemText(8), S(12));
  // With the all entry chosen, the sub-category combo still lists the first category's
  // sub-categories, again followed by the all entry.
  EXPECT_EQ(ComboItems(p->cmbSelSubCategory), QStringList({"Fast Food", S(12)}));
  EXPECT_EQ(p->cmbSelSubCategory->currentIndex(), 1);
  EXPECT_EQ(p->RowCount(), 0);
  EXPECT_EQ(p->lvDest->objectName(), QStringLiteral("lvDest"));
}

TEST_F(DestPageTest, FilterTable) {
  FilterData();
  struct Case {
    const char* name;
    int category;     // -1: leave the combo on its all entry
    int sub;          // -1: leave it
    bool titleDown;
    const char* title;
    bool infoDown;
    const char* info;
    QStringList rows;
  };
  const QStringList all = {"Cafe Central", "Big Burger", "ATM Main", "Airport"};
  const Case cases[] = {
      {"no filter", -1, -1, false, "", false, "", all},
      {"category", 0, -1, false, "", false, "", {"Cafe Central", "Big Burger"}},
      {"category and sub-category", 0, 1, false, "", false, "", {"Big Burger"}},
      {"category without destinations", 3, -1, false, "", false, "", {}},
      {"sub-category 0 of every category", -1, 0, false, "", false, "", {"Cafe Central", "ATM Main", "Airport"}},
      {"title, case-sensitive", -1, -1, true, "Caf", false, "", {"Cafe Central"}},
      {"title in other case", -1, -1, true, "caf", false, "", {}},
      {"title text while the button is up", -1, -1, false, "Caf", false, "", all},
      {"title button down, empty text", -1, -1, true, "", false, "", all},
      {"info", -1, -1, false, "", true, "offee", {"Cafe Central", "ATM Main"}},
      {"info, case-sensitive", -1, -1, false, "", true, "Coffee", {"ATM Main"}},
      {"category and info", 0, -1, false, "", true, "offee", {"Cafe Central"}},
      {"title and info", -1, -1, true, "A", true, "cash", {"ATM Main"}},
      {"everything", 1, 0, true, "ATM", true, "cash", {"ATM Main"}},
  };
  // Each case first resets both combos and both searches, so no case depends on the one before.
  // FillDestList runs at the end so the rows reflect every setting even when nothing was picked.
  // For example, "sub-category 0 of every category" picks sub index 0 with the category on all,
  // which keeps Cafe Central (0,0), ATM Main (1,0) and Airport (6,0).
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    p->FillCategoryCombo();
    // The sub-category combo is filled for category 0, so a picked sub index means that position
    // in whichever category is chosen.
    p->FillSubCategoryCombo(0);
    p->btnDestSearch->setChecked(c.titleDown);
    p->btnInfoSearch->setChecked(c.infoDown);
    p->edtTitleSearch->setText(QString::fromUtf8(c.title));
    p->edtInfoSearch->setText(QString::fromUtf8(c.info));
    if (c.category >= 0) Pick(p->cmbSelCategory, c.category);
    if (c.sub >= 0) Pick(p->cmbSelSubCategory, c.sub);
    p->FillDestList();
    EXPECT_EQ(Rows(), c.rows);
  }
}

TEST_F(DestPageTest, RowsShowTitleCategoryAndSubCategory) {
  FilterData();
  // Sub-category 7 does not exist in category 0, and the row shows it as an empty third column. As
  // the fifth destination added, it is row 4.
  AddDest(QStringLiteral("Nowhere"), 0, 7);  // a sub-category that does not exist
  p->FillDestList();
  EXPECT_EQ(Row(1), QStringList({"Big Burger", "Cafe/Hotel", "Burgers"}));
  EXPECT_EQ(Row(4), QStringList({"Nowhere", "Cafe/Hotel", ""}));
}

TEST_F(DestPageTest, FilterEventsRefillOnlyWhenTheirSearchIsOn) {
  FilterData();
  p->FillDestList();
  // Each call adds one more destination under category 0. A refill then shows up as a larger row
  // count, while a missing refill leaves the old count.
  auto newcomer = [n = 0]() mutable { AddDest(QStringLiteral("new %1").arg(n++), 0, 0); };
  // Typing with the button up, or pressing it with an empty edit: no refill.
  newcomer();
  p->edtTitleSearch->setText(QStringLiteral("A"));
  p->edtInfoSearch->setText(QStringLiteral("c"));
  // The store now holds 5, but the table still shows the 4 of the first fill: neither edit
  // refilled.
  EXPECT_EQ(p->RowCount(), 4);
  p->edtTitleSearch->clear();
  p->btnDestSearch->click();
  EXPECT_TRUE(p->btnDestSearch->isChecked());
  EXPECT_EQ(p->RowCount(), 4);
  // With the button down every keystroke refills.
  QTest::keyClicks(p->edtTitleSearch, QStringLiteral("Ai"));
  EXPECT_EQ(Rows(), QStringList({"Airport"}));
  p->btnDestSearch->click();  // up again: the text no longer filters
  // Five rows, because the refill now includes "new 0".
  EXPECT_EQ(p->RowCount(), 5);
  p->btnInfoSearch->click();  // down, with "c" in its edit
  // "c" is in "coffee and cake" and "cash, Coffee" but not in "fast", and "new 0" has no info, so
  // two rows remain.
  EXPECT_EQ(Rows(), QStringList({"Cafe Central", "ATM Main"}));
}

TEST_F(DestPageTest, CategoryChoiceRefillsTheSubCategoriesAndTheList) {
  FilterData();
  Pick(p->cmbSelCategory, 0);
  // Category 0 now has two sub-categories, so the combo lists both and then the all entry.
  EXPECT_EQ(ComboItems(p->cmbSelSubCategory), QStringList({"Fast Food", "Burgers", S(12)}));
  EXPECT_EQ(Rows(), QStringList({"Cafe Central", "Big Burger"}));
  Pick(p->cmbSelCategory, 8);  // the all entry: no sub-categories to choose
  EXPECT_EQ(p->cmbSelSubCategory->count(), 0);
  EXPECT_EQ(p->RowCount(), 4);
  // The new category takes index 8, which pushes the all entry to 9. Picking 8 now chooses
  // "Empty", which has no sub-categories and no destinations, hence the 0 rows.
  destStorage.AddCategory(QStringLiteral("Empty"));
  p->FillCategoryCombo();
  Pick(p->cmbSelCategory, 8);
  EXPECT_EQ(p->cmbSelSubCategory->count(), 0);
  EXPECT_EQ(p->RowCount(), 0);
}

// A language file whose kept line N reads "<prefix><N>".
QByteArray Language(const char* prefix) {
  QByteArray text;
  for (int n = 0; n < 174; ++n) text += prefix + QByteArray::number(n) + "\r\n";
  return text;
}

TEST_F(DestPageTest, FilterAllEntriesFollowTheLanguageAndKeepTheChoice) {
  env.WriteExe("French.txt", Language("fr"));
  env.WriteExe("Japanese.txt", Language("ja"));
  FilterData();
  p->FillDestList();
  ASSERT_EQ(ComboItems(p->cmbSelCategory).last(), S(12));

  Pick(f->cmbLanguage, 4);  // Français
  EXPECT_EQ(ComboItems(p->cmbSelCategory).last(), QStringLiteral("fr12"));
  // The language change rebuilds the entries but keeps the chosen index.
  EXPECT_EQ(p->cmbSelCategory->currentIndex(), 8);  // still the all entry
  // The user narrows the list to the first category, all its sub-categories.
  Pick(p->cmbSelCategory, 0);
  ASSERT_EQ(ComboItems(p->cmbSelSubCategory), QStringList({"Fast Food", "Burgers", "fr12"}));
  ASSERT_EQ(Rows(), QStringList({"Cafe Central", "Big Burger"}));

  Pick(f->cmbLanguage, 6);  // 日本語
  const QStringList categories = ComboItems(p->cmbSelCategory);
  ASSERT_EQ(categories.size(), 9);
  // Category names come from the store, not from the language file, so only the all entry changes.
  EXPECT_EQ(categories.first(), QStringLiteral("Cafe/Hotel"));
  EXPECT_EQ(categories.last(), QStringLiteral("ja12"));
  EXPECT_EQ(ComboItems(p->cmbSelSubCategory), QStringList({"Fast Food", "Burgers", "ja12"}));
  // The choice and the list it gave stay.
  EXPECT_EQ(p->cmbSelCategory->currentIndex(), 0);
  EXPECT_EQ(p->cmbSelSubCategory->currentIndex(), 2);
  EXPECT_EQ(Rows(), QStringList({"Cafe Central", "Big Burger"}));
  // The renamed entries still mean "all", by their position.
  Pick(p->cmbSelSubCategory, 1);
  EXPECT_EQ(Rows(), QStringList({"Big Burger"}));
  Pick(p->cmbSelSubCategory, 2);
  // Sub index 2 is the all entry under category 0, so both of that category's destinations return.
  EXPECT_EQ(p->RowCount(), 2);
  Pick(p->cmbSelCategory, 8);
  EXPECT_EQ(p->RowCount(), 4);
  EXPECT_EQ(p->cmbSelCategory->currentText(), QStringLiteral("ja12"));
  // The waypoint icon filter's "ALL" is a fixed text.
  const QComboBox* icons = f->pgWaypoint->cmbSelIcon;
  EXPECT_EQ(icons->itemText(icons->count() - 1), QStringLiteral("ALL"));
}

// --- files -----------------------------------------------------------------------------------

TEST_F(DestPageTest, OpenPicksTheFormatByExtension) {
  struct Case {
    const char* name;
    const char* writtenAs;  // the format of the file's content
    bool loads;
  };
  // The extension alone decides. ".mgi" and ".zav" load in any case, while another extension or
  // none is refused even when the content is valid. "dir.mgi.d/f" checks that the extension is
  // taken from the file name, not from a folder in the path.
  const Case cases[] = {{"a.mgi", "x.mgi", true}, {"b.MGI", "x.mgi", true}, {"c.zav", "x.zav", true},
                        {"d.ZaV", "x.zav", true}, {"e.txt", "x.zav", false}, {"noextension", "x.zav", false},
                        {"dir.mgi.d/f", "x.mgi", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the defaults plus "Mine", so a refused open shows as "Mine" still
    // being there.
    EmptyStore();
    p->InitDefaultCategories();
    AddDest(QStringLiteral("Mine"), 0, 0);
    const QString path = FilePath(QString::fromLatin1(c.name));
    QDir().mkpath(QFileInfo(path).path());
    // QFile::copy does not overwrite an existing file, so a file left from an earlier run is
    // removed first.
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(SampleFile(QString::fromLatin1(c.writtenAs)), path));
    // A marker in panel 2, so the check can tell whether the open wrote its result there.
    f->SetStatusText(2, QStringLiteral("before"));
    const QString title = f->windowTitle();
    // Recordings are cleared after the preparation, so navigated counts only the open's own map
    // page regeneration.
    Loaded();
    Open(path);
    if (c.loads) {
      EXPECT_EQ(StoreTitles(), QStringList({"Luigi", "Kyoto", "Park"}));
      EXPECT_EQ(Messages().size(), 0u);
      EXPECT_EQ(Status(2), S(167));
      EXPECT_TRUE(f->windowTitle().endsWith(path));
      EXPECT_EQ(fake->navigated.size(), 1);
      EXPECT_EQ(Rows(), QStringList({"Luigi", "Kyoto", "Park"}));
    } else {
      EXPECT_EQ(StoreTitles(), QStringList({"Mine"}));
      EXPECT_EQ(Messages(), (std::vector<std::pair<QString, QString>>{{S(113), S(131)}}));
      EXPECT_EQ(env.services.messages.back().icon, Icon::Error);
      EXPECT_EQ(Status(2), QStringLiteral("before"));
      EXPECT_EQ(f->windowTitle(), title);
      EXPECT_EQ(fake->navigated.size(), 0);
    }
    EXPECT_EQ(Status(1), S(0));
  }
  // Only the last open dialog is checked. It filters with S(137), starts in the data folder and
  // proposes no file name.
  const UiServices::FileDialog& d = env.services.fileDialogs.back();
  EXPECT_EQ(d.filter, S(137));
  EXPECT_EQ(d.folder, pathManager->GetDataDir());
  EXPECT_TRUE(d.fileName.isEmpty());
}

TEST_F(DestPageTest, OpenCancelledChangesNothing) {
  AddDest(QStringLiteral("Mine"), 0, 0);
  // No answer is queued, so the open dialog comes back empty.
  p->bgDestFile_OpenClick();
  EXPECT_EQ(StoreTitles(), QStringList({"Mine"}));
  EXPECT_EQ(fake->navigated.size(), 0);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(DestPageTest, MgiReplacesTheCategoriesZavMergesByName) {
  const QString mgi = SampleFile(QStringLiteral("s.mgi"));
  const QString zav = SampleFile(QStringLiteral("s.zav"));
  // The defaults and no destination: the device file brings its own.
  Open(mgi);
  // Opened into a store of default categories and no destinations, the device file's categories
  // replace the defaults, and the filter combos follow them.
  EXPECT_EQ(Categories(), QStringList({"Food", "Rest"}));
  EXPECT_EQ(Row(1), QStringList({"Kyoto", "Food", "Sushi"}));
  EXPECT_EQ(ComboItems(p->cmbSelCategory), QStringList({"Food", "Rest", S(12)}));
  EXPECT_EQ(ComboItems(p->cmbSelSubCategory), QStringList({"Pizza", "Sushi", S(12)}));

  // ZAV into a store without destinations keeps the categories it has.
  EmptyStore();
  p->InitDefaultCategories();
  Open(zav);
  // The 8 default categories stay and the file's two names are appended as 8 and 9. Park is filed
  // under them by name.
  EXPECT_EQ(Categories().size(), 10);
  EXPECT_EQ(Categories().mid(8), QStringList({"Food", "Rest"}));
  EXPECT_EQ(Row(2), QStringList({"Park", "Rest", "Bench"}));
  // Again: the store holds destinations now, so it is emptied first.
  Open(zav);
  EXPECT_EQ(Categories(), QStringList({"Food", "Rest"}));
  EXPECT_EQ(StoreTitles(), QStringList({"Luigi", "Kyoto", "Park"}));
}

// A device file's record under no category of the file has no names to be
// filed by: the open leaves it out and says so.
TEST_F(DestPageTest, MgiRecordUnderNoCategoryIsLeftOutAndNamed) {
  QFile sample(SampleFile(QStringLiteral("s.mgi")));
  ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
  QByteArray bytes = sample.readAll();
  // "Luigi", the first record, under category 9 of the file's 2.
  bytes[qFromLittleEndian<quint32>(bytes.constData() + 12)] = 9;
  const QString path = FilePath(QStringLiteral("loose.mgi"));
  QFile loose(path);
  ASSERT_TRUE(loose.open(QIODevice::WriteOnly));
  loose.write(bytes);
  loose.close();
  Open(path);
  EXPECT_EQ(StoreTitles(), QStringList({"Kyoto", "Park"}));
  // The other two records load, so the title names the file, but panel 2 shows S(168) and a
  // warning states the count.
  EXPECT_EQ(Status(2), S(168));
  EXPECT_EQ(Messages(), (std::vector<std::pair<QString, QString>>{
                            {S(0), path + "\n1 destination left out: its category or sub-category is not in the file."}}));
  EXPECT_EQ(env.services.messages.back().icon, Icon::Warning);
  EXPECT_TRUE(f->windowTitle().endsWith(path));
}

TEST_F(DestPageTest, DamagedFileLeavesTheDestinationsAsTheyWere) {
  const QString good = SampleFile(QStringLiteral("good.zav"));
  // The window title now names good.zav, and every failure below must leave it so.
  Open(good);
  ASSERT_TRUE(f->windowTitle().endsWith(good));
  // The store is rebuilt without another open, so the title still names good.zav while the store
  // holds defaults plus "Mine".
  EmptyStore();
  p->InitDefaultCategories();
  AddDest(QStringLiteral("Mine"), 2, 0);
  const QString badMgi = FilePath(QStringLiteral("bad.mgi"));
  QFile goodMgi(SampleFile(QStringLiteral("good.mgi")));
  ASSERT_TRUE(goodMgi.open(QIODevice::ReadOnly));
  QByteArray bytes = goodMgi.readAll();
  bytes.truncate(bytes.size() / 2);  // cut short: the header promises more
  QFile bad(badMgi);
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write(bytes);
  bad.close();
  const QString badZav = FilePath(QStringLiteral("bad.zav"));
  QFile z(badZav);
  ASSERT_TRUE(z.open(QIODevice::WriteOnly));
  z.write("not a destination file\r\n");
  z.close();
  // A ZAV file without its end line: the rest of it is missing.
  const QString cutZav = FilePath(QStringLiteral("cut.zav"));
  QFile goodZav(good);
  ASSERT_TRUE(goodZav.open(QIODevice::ReadOnly));
  QByteArray zavBytes = goodZav.readAll();
  // Everything from the last "ZAVEOF" on is cut off, end line included.
  zavBytes.truncate(zavBytes.lastIndexOf("ZAVEOF"));
  QFile cut(cutZav);
  ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
  cut.write(zavBytes);
  cut.close();
  // The number of newline characters left equals the number of whole lines kept, which is the line
  // number the loader's reason reports.
  const int cutLines = static_cast<int>(zavBytes.count('\n'));

  // The loader's reason under the general text, where it has one.
  const std::pair<QString, QString> cases[] = {
      {badMgi, QString()},
      {badZav, QStringLiteral("The file is not a ZAV destination file: its first line is not a ZAV header.")},
      {cutZav, QStringLiteral("The file is cut short after line %1: its end line ZAVEOF is missing.").arg(cutLines)},
      {FilePath(QStringLiteral("missing.zav")), QString()},
  };
  for (const auto& [path, why] : cases) {
    SCOPED_TRACE(path.toStdString());
    // Recordings are cleared for each case, so the single navigation checked below belongs to this
    // failed open.
    Loaded();
    Open(path);
    EXPECT_EQ(StoreTitles(), QStringList({"Mine"}));
    // 8 is the default category count: nothing of the damaged file's categories was kept.
    EXPECT_EQ(Categories().size(), 8);
    EXPECT_EQ(MAX_TITLE_LEN, 32);
    EXPECT_EQ(Messages(), (std::vector<std::pair<QString, QString>>{
                              {S(113), why.isEmpty() ? S(129) : S(129) + QLatin1Char('\n') + why}}));
    EXPECT_EQ(Status(2), S(168));
    // Nothing of the file is held: the title still names the file before.
    EXPECT_EQ(f->windowTitle(), mainWindowTitle + good);
    EXPECT_EQ(Rows(), QStringList({"Mine"}));
    // The map page is still regenerated once after a failed open.
    EXPECT_EQ(fake->navigated.size(), 1);
  }
}

// The loader's reason in the chosen language, under the language file's text.
TEST_F(DestPageTest, DamagedFileSaysWhyInTheChosenLanguage) {
  QFile goodZav(SampleFile(QStringLiteral("good.zav")));
  ASSERT_TRUE(goodZav.open(QIODevice::ReadOnly));
  QByteArray zavBytes = goodZav.readAll();
  // The same cut as in DamagedFileLeavesTheDestinationsAsTheyWere, so the expected reason names
  // the same line.
  zavBytes.truncate(zavBytes.lastIndexOf("ZAVEOF"));
  const QString cutZav = FilePath(QStringLiteral("cut.zav"));
  QFile cut(cutZav);
  ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
  cut.write(zavBytes);
  cut.close();
  const int cutLines = static_cast<int>(zavBytes.count('\n'));
  const std::pair<const char*, QString> cases[] = {
      {"de", QStringLiteral("Die Datei endet vorzeitig nach Zeile %1: Die Schlusszeile ZAVEOF fehlt.").arg(cutLines)},
      {"ja", QStringLiteral("ファイルが %1 行目の後で途切れています: 終了行 ZAVEOF がありません。").arg(cutLines)},
  };
  for (const auto& [language, why] : cases) {
    SCOPED_TRACE(language);
    // Each case runs with the language given by `language`. The general text stays S(129), while
    // the reason follows the language.
    uitest::Speaking speaking(env, QString::fromLatin1(language));
    Loaded();
    Open(cutZav);
    EXPECT_EQ(Messages(), (std::vector<std::pair<QString, QString>>{{S(113), S(129) + QLatin1Char('\n') + why}}));
    EXPECT_EQ(Status(2), S(168));
  }
}

TEST_F(DestPageTest, OpenRefusesAPipe) {
  AddDest(QStringLiteral("Mine"), 2, 0);
  const QString pipe = FilePath(QStringLiteral("pipe.zav"));
  // A named pipe in the file's place, with the ".zav" extension that would otherwise make it load.
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  QFile sample(SampleFile(QStringLiteral("sample.zav")));
  ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
  const QByteArray content = sample.readAll();
  // A writer that feeds a whole destination file to whoever opens the pipe.
  std::thread writer([&] {
    // Opening for writing blocks until some process opens the pipe for reading.
    const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY);
    if (fd < 0) return;
    [[maybe_unused]] const auto n = ::write(fd, content.constData(), static_cast<std::size_t>(content.size()));
    ::close(fd);
  });
  Open(pipe);
  // Release the writer when the page did not read.
  const int reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
  writer.join();
  if (reader >= 0) ::close(reader);
  EXPECT_EQ(StoreTitles(), QStringList({"Mine"}));
  // The store keeps "Mine", and the refusal shows the general open-failure message without a
  // reason.
  EXPECT_EQ(Messages(), (std::vector<std::pair<QString, QString>>{{S(113), S(129)}}));
  EXPECT_EQ(Status(2), S(168));
}

TEST_F(DestPageTest, SaveByExtensionAndItsFailures) {
  AddDest(QStringLiteral("Mine"), 2, 0);
  // Cancelled.
  p->bgDestFile_SaveClick();
  EXPECT_EQ(Status(2), S(168));
  EXPECT_TRUE(Messages().empty());
  const UiServices::FileDialog& d = env.services.fileDialogs.back();
  EXPECT_EQ(d.filter, S(137));
  // The dialog proposes "zav" as its default suffix and starts in the data folder, as the open
  // dialog does.
  EXPECT_EQ(d.defaultSuffix, QStringLiteral("zav"));
  EXPECT_EQ(d.folder, pathManager->GetDataDir());
  // Another extension.
  Save(FilePath(QStringLiteral("x.txt")));
  EXPECT_EQ(Status(2), S(168));
  // An unknown extension is refused before anything is written, so no file appears.
  EXPECT_EQ(Messages(), (std::vector<std::pair<QString, QString>>{{S(114), S(131)}}));
  EXPECT_FALSE(QFile::exists(FilePath(QStringLiteral("x.txt"))));
  // Both formats, capitals too.
  for (const char* name : {"ok.zav", "ok.MGI"}) {
    SCOPED_TRACE(name);
    Loaded();
    const QString path = FilePath(QString::fromLatin1(name));
    Save(path);
    EXPECT_EQ(Status(2), S(167));
    EXPECT_TRUE(f->windowTitle().endsWith(path));
    EXPECT_TRUE(Messages().empty());
    DestStorage back;
    std::unique_ptr<FileBase> file;
    // The check is case-sensitive on purpose: only "ok.MGI" ends in capitals and is read back as a
    // device file.
    if (QString::fromLatin1(name).endsWith(QStringLiteral("MGI")))
      file = std::make_unique<KorviFile>(back);
    else
      file = std::make_unique<ZavFile>(back);
    ASSERT_EQ(file->Load(path), 1);
    // The one destination is "Mine", the only thing the store held.
    EXPECT_EQ(back.Items().size(), 1u);
  }
}

TEST_F(DestPageTest, FailedSaveSaysFailedAndWhyAsEverySaveDoes) {
  // Gives the system's text for an errno value, which the checks expect in panel 3 and in the
  // message box.
  auto said = [](int code) { return QString::fromLocal8Bit(std::strerror(code)); };
  QDir().mkpath(FilePath(QStringLiteral("folder.zav")));
  struct Case {
    const char* what;
    const char* name;
    std::function<void()> arrange;
    std::uint64_t sizeLimit;  // 0: none
    QString reason;
    bool oldFile;
    // Only the "no such folder" case sets this. There the box appends ": " and the missing
    // folder's path to the reason.
    const char* missingFolder = nullptr;  // the box names it after the reason
  } const cases[] = {
      {"no such folder", "nowhere/x.zav", [] {}, 0, said(ENOENT), false, "nowhere"},
      {"a folder in the file's place", "folder.zav", [] {}, 0, said(EISDIR), false},
      // /proc makes no files, not even for root, who may write into it: the
      // failed call's reason, no full disk.
      {"a folder where no file can be made", "/proc/trevik.zav", [] {}, 0, said(::geteuid() == 0 ? ENOENT : EACCES),
       false},
      {"full disk, zav", "full.zav", [] {}, 4096, said(EFBIG), true},
      {"full disk, mgi", "full.mgi", [] {}, 4096, said(EFBIG), true},
      {"more categories than the device file holds", "many.mgi",
       [] {
         // 300 categories, more than the device file's 255, make the MGI save fail before anything
         // is written.
         for (int c = 0; c < 300; ++c) destStorage.AddCategory(QStringLiteral("c%1").arg(c));
       },
       0, QStringLiteral("The device file holds at most 255 categories."), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EmptyStore();
    p->InitDefaultCategories();
    // More than the size limit lets through.
    for (int i = 0; i < 200; ++i) AddDest(QStringLiteral("Destination %1").arg(i), i % 8, 0);
    c.arrange();
    const QString name = QString::fromLatin1(c.name);
    const QString path = name.startsWith(QLatin1Char('/')) ? name : FilePath(name);
    // A file with known content stands in the target's place, so the check below shows that a
    // failed save left it unchanged.
    if (c.oldFile) {
      QFile old(path);
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      old.write("old contents");
    }
    env.services.messages.clear();
    const QString title = f->windowTitle();
    env.services.saveAnswers.push_back(path);
    {
      // The size limit lasts only for the block, so the 200 destinations overflow 4096 bytes
      // during the click alone. Writing past the limit fails with EFBIG, the reason the two
      // full-disk cases expect.
      std::optional<testenv::FileSizeLimit> limit;
      if (c.sizeLimit) limit.emplace(c.sizeLimit);
      // The real save button is clicked rather than the handler called, so the button's wiring is
      // tested too.
      QTest::mouseClick(p->bgDestFile->Item(1), Qt::LeftButton);
    }
    // Panel 2 holds the result alone; the box names the file and the reason.
    EXPECT_EQ(Status(2), S(168));
    EXPECT_EQ(Status(3), c.reason);
    // The box text is S(168), ": " and the path, then a newline and the reason, with the missing
    // folder appended where one is named.
    const QString named =
        c.missingFolder ? c.reason + QStringLiteral(": ") + FilePath(QString::fromLatin1(c.missingFolder)) : c.reason;
    EXPECT_EQ(Messages(), (std::vector<std::pair<QString, QString>>{
                              {S(114), S(168) + QStringLiteral(": ") + path + QLatin1Char('\n') + named}}));
    EXPECT_EQ(env.services.messages.back().icon, Icon::Error);
    EXPECT_EQ(f->windowTitle(), title);
    if (c.oldFile) {
      QFile old(path);
      ASSERT_TRUE(old.open(QIODevice::ReadOnly));
      EXPECT_EQ(old.readAll(), QByteArray("old contents"));
    }
  }
  // The failed save into "folder.zav" left the folder as it was.
  EXPECT_TRUE(QFileInfo(FilePath(QStringLiteral("folder.zav"))).isDir());
}

TEST_F(DestPageTest, EmptyStoreSavesAsZav) {
  const QString path = FilePath(QStringLiteral("empty.zav"));
  // With no destinations and no categories, the ZAV save still succeeds and creates the file.
  Save(path);
  EXPECT_EQ(Status(2), S(167));
  EXPECT_TRUE(QFile::exists(path));
}

TEST_F(DestPageTest, ZavOpenAddSaveReopenKeepsTheDestinations) {
  Open(SampleFile(QStringLiteral("trip.zav")));
  OnEditor([](TFormDestEditor& e) {
    e.edtTitle->setText(QStringLiteral("Harbour"));
    e.cmbCategory->setCurrentIndex(e.cmbCategory->count() - 1);  // "Rest"
    // Setting the index from code does not refill the sub-categories, so the change handler is
    // called by hand. "Rest" then gets its sub-category "Bench".
    e.cmbCategoryChange();
    e.edtInfo->setText(QStringLiteral("boats"));
    e.edtLat->setText(QStringLiteral("54.32"));
    e.edtLon->setText(QStringLiteral("10.14"));
  });
  p->bgDestTable_AddClick();
  ASSERT_EQ(p->RowCount(), 4);
  const QString saved = FilePath(QStringLiteral("trip2.zav"));
  Save(saved);
  ASSERT_EQ(Status(2), S(167));
  struct Shot {
    QString title, info, category, sub;
    double lat, lng;
    // The device file keeps positions to 1e-5 degree.
    bool operator==(const Shot& o) const {
      return title == o.title && info == o.info && category == o.category && sub == o.sub &&
             std::fabs(lat - o.lat) < 1e-9 && std::fabs(lng - o.lng) < 1e-9;
    }
  };
  // Records each destination by its names and position rather than its indices, so reloading may
  // renumber categories and still compare equal.
  auto snapshot = [] {
    std::vector<Shot> out;
    for (const auto& d : destStorage.Items())
      out.push_back({d->Title, d->Info, *destStorage.GetCategory(d->Category),
                     *destStorage.GetSubCategory(d->Category, d->SubCategory), d->Latitude, d->Longitude});
    return out;
  };
  const std::vector<Shot> before = snapshot();
  Open(saved);
  // Reopening the saved ZAV file gives back the same destinations, the added "Harbour" included,
  // as the fourth row.
  EXPECT_TRUE(snapshot() == before);
  EXPECT_EQ(Row(3), QStringList({"Harbour", "Rest", "Bench"}));

  // The device file the same way.
  const QString mgi = FilePath(QStringLiteral("trip.mgi"));
  Save(mgi);
  ASSERT_EQ(Status(2), S(167));
  Open(mgi);
  EXPECT_TRUE(snapshot() == before);
}

// --- adding ------------------------------------------------------------------------------------

TEST_F(DestPageTest, AddSendsTheStoredTitleAndRefills) {
  // The title holds quotes and a closing script tag, and it is longer than 32 characters. The
  // script must carry the stored, cut title escaped by EscapeJsString.
  const QString typed = QStringLiteral("Joe's \"pub\" </script> and a long tail of text");
  OnEditorType(typed, QStringLiteral("48.1371"), QStringLiteral("11.5754"));
  p->bgDestTable_AddClick();
  ASSERT_EQ(destStorage.Items().size(), 1u);
  const DestItem* d = destStorage.Items().at(0);
  EXPECT_EQ(d->Title, typed.left(32));
  EXPECT_EQ(fake->scripts, QStringList({QStringLiteral("dst_addPoint(48.1371,11.5754,'") +
                                        EscapeJsString(typed.left(32)) + QStringLiteral("')")}));
  EXPECT_EQ(Rows(), QStringList({typed.left(32)}));
  // Adding sends one script and does not regenerate the map page.
  EXPECT_EQ(fake->navigated.size(), 0);

  // Cancelled: nothing.
  Loaded();
  // With no handler the editor returns without adding, so no script is sent.
  env.services.onDialog = nullptr;
  p->bgDestTable_AddClick();
  EXPECT_EQ(destStorage.Items().size(), 1u);
  EXPECT_TRUE(fake->scripts.isEmpty());
}

TEST_F(DestPageTest, AddCountsTheRowsTheFiltersShow) {
  destStorage.AddSubCategory(0, QStringLiteral("Second"));
  for (int i = 0; i < 150; ++i) AddDest(QStringLiteral("d%1").arg(i), 0, i < 12 ? 1 : 0);
  OnEditorType(QStringLiteral("fresh"));
  p->FillDestList();
  // The filters show all 150 rows, and the add is refused with an information box before any
  // editor is shown.
  p->bgDestTable_AddClick();  // 150 rows
  EXPECT_EQ(Messages(), (std::vector<std::pair<QString, QString>>{{S(115), S(136)}}));
  EXPECT_EQ(env.services.messages.back().icon, Icon::Information);
  EXPECT_EQ(env.services.dialogsShown, 0);

  env.services.messages.clear();
  Pick(p->cmbSelCategory, 0);
  // With the filter narrowed to 12 rows the add goes through, although the store still holds 150
  // destinations. The count that matters is that of the rows shown.
  Pick(p->cmbSelSubCategory, 1);  // 12 rows
  ASSERT_EQ(p->RowCount(), 12);
  p->bgDestTable_AddClick();
  EXPECT_TRUE(Messages().empty());
  EXPECT_NE(destStorage.FindItem(dlActive, QStringLiteral("fresh")), nullptr);
}

TEST_F(DestPageTest, AddWithoutCategoryIsRefused) {
  // This is the delete-all button: afterwards the store has no category to add under.
  p->bgDestTableItems3Click();
  Loaded();
  p->bgDestTable_AddClick();
  // The refusal uses caption S(127), and the editor is never shown.
  EXPECT_EQ(Messages(), (std::vector<std::pair<QString, QString>>{{S(127), S(128)}}));
  EXPECT_EQ(env.services.messages.back().icon, Icon::Error);
  EXPECT_EQ(env.services.dialogsShown, 0);
}

// --- modifying ---------------------------------------------------------------------------------

TEST_F(DestPageTest, ModifyNeedsExactlyOneRow) {
  AddDest(QStringLiteral("A"), 0, 0);
  AddDest(QStringLiteral("B"), 0, 0);
  p->FillDestList();
  // Neither no row nor two rows may be modified. Both give S(115) with S(130), and no dialog is
  // shown.
  for (auto rows : {std::initializer_list<int>{}, std::initializer_list<int>{0, 1}}) {
    env.services.messages.clear();
    Select(rows);
    p->bgDestTable_ModifyClick();
    EXPECT_EQ(Messages(), (std::vector<std::pair<QString, QString>>{{S(115), S(130)}}));
    EXPECT_EQ(env.services.dialogsShown, 0);
  }
  // The double click takes the first selected row; with none it does nothing.
  Select({});
  p->lvDestDblClick();
  EXPECT_EQ(env.services.dialogsShown, 0);
  OnEditorType(QStringLiteral("A2"));
  Select({0, 1});
  p->lvDestDblClick();
  // With two rows selected, the double click edits only the first, "A".
  EXPECT_EQ(StoreTitles(), QStringList({"A2", "B"}));
}

TEST_F(DestPageTest, ModifyActsOnTheRowsOwnDestination) {
  DestItem* a = AddDest(QStringLiteral("Same"), 0, 0, QStringLiteral("first"));
  DestItem* b = AddDest(QStringLiteral("Other"), 1, 0, QStringLiteral("second"));
  DestItem* empty = AddDest(QString(), 2, 0, QStringLiteral("no title"));
  // SetTitle bypasses the check that AddItem makes, so two destinations share a title.
  b->SetTitle(QStringLiteral("Same"));  // two equal titles, as older stores may hold
  p->FillDestList();
  Loaded();
  QString seenInfo;
  OnEditor([&](TFormDestEditor& e) {
    seenInfo = e.edtInfo->text();
    e.edtInfo->setText(e.edtInfo->text() + QStringLiteral("!"));
  });
  Select({1});
  p->bgDestTable_ModifyClick();
  // The editor shows "second", which is b's info: the row leads to its own object, not to the
  // first destination with that title.
  EXPECT_EQ(seenInfo, QStringLiteral("second"));
  // Keeping a title that another destination has is refused as well.
  EXPECT_EQ(Messages(), (std::vector<std::pair<QString, QString>>{{S(115), S(120)}}));
  EXPECT_EQ(b->Info, QStringLiteral("second"));
  OnEditor([&](TFormDestEditor& e) {
    seenInfo = e.edtInfo->text();
    e.edtTitle->setText(QStringLiteral("Unique"));
    e.edtInfo->setText(e.edtInfo->text() + QStringLiteral("!"));
  });
  p->bgDestTable_ModifyClick();
  EXPECT_EQ(seenInfo, QStringLiteral("second"));
  EXPECT_EQ(b->Info, QStringLiteral("second!"));
  EXPECT_EQ(b->Title, QStringLiteral("Unique"));
  EXPECT_EQ(a->Info, QStringLiteral("first"));
  EXPECT_EQ(a->Title, QStringLiteral("Same"));
  // The refused attempt did not regenerate the map; the accepted one did so once.
  EXPECT_EQ(fake->navigated.size(), 1);

  OnEditorType(QStringLiteral("Named now"));
  Select({2});
  p->lvDestDblClick();
  // A destination without a title can still be reached through its row and given one.
  EXPECT_EQ(empty->Title, QStringLiteral("Named now"));
  EXPECT_EQ(Rows(), QStringList({"Same", "Unique", "Named now"}));
}

TEST_F(DestPageTest, ModifiedTitleShowsAndStaysTheSameDestination) {
  DestItem* d = AddDest(QStringLiteral("Old"), 0, 0);
  p->FillDestList();
  OnEditorType(QStringLiteral("New"));
  Select({0});
  p->bgDestTable_ModifyClick();
  EXPECT_EQ(Rows(), QStringList({"New"}));
  // The renamed destination is still the same object, found under its new title.
  EXPECT_EQ(destStorage.FindItem(dlActive, QStringLiteral("New")), d);
  OnEditorType(QStringLiteral("Newer"));
  Select({0});
  p->bgDestTable_ModifyClick();
  EXPECT_EQ(d->Title, QStringLiteral("Newer"));
}

TEST_F(DestPageTest, ModifyWithoutCategory) {
  // The destination's category index does not exist, so the modify buttons cannot offer a category
  // for it.
  AddDest(QStringLiteral("Lost"), 99, 0);  // of no category: survives DeleteAll
  p->bgDestTableItems3Click();
  ASSERT_EQ(p->RowCount(), 1);
  Select({0});
  p->bgDestTable_ModifyClick();
  // The modify button gives an error with caption S(115). The double click below shows the same
  // text as information with caption S(127).
  EXPECT_EQ(Messages(), (std::vector<std::pair<QString, QString>>{{S(115), S(128)}}));
  EXPECT_EQ(env.services.messages.back().icon, Icon::Error);
  env.services.messages.clear();
  p->lvDestDblClick();
  EXPECT_EQ(Messages(), (std::vector<std::pair<QString, QString>>{{S(127), S(128)}}));
  EXPECT_EQ(env.services.messages.back().icon, Icon::Information);
  EXPECT_EQ(env.services.dialogsShown, 0);
}

// --- deleting ----------------------------------------------------------------------------------

TEST_F(DestPageTest, DeleteTakesTheSelectedDestinationsInListOrder) {
  DestItem* d0 = AddDest(QStringLiteral("zero"), 0, 0);
  AddDest(QStringLiteral("one"), 1, 0);
  DestItem* d2 = AddDest(QStringLiteral("two"), 0, 0);
  AddDest(QStringLiteral("three"), 0, 0);
  DestItem* d4 = AddDest(QStringLiteral("four"), 0, 0);
  d4->SetTitle(QStringLiteral("zero"));  // an equal title must not pull the first one
  // The filter keeps category 0, so the table shows four rows in store order and the "zero" of d4
  // is row 3.
  Pick(p->cmbSelCategory, 0);            // rows: zero two three zero(4)
  Loaded();
  // The rows are selected out of order. The removed list must still follow list order (d0, d2,
  // d4), and the second "zero" must take its own object, not the first with that title.
  Select({3, 1, 0});
  p->bgDestTable_DeleteClick();
  EXPECT_EQ(StoreTitles(), QStringList({"one", "three"}));
  const DestItemList& removed = destStorage.Items(dlRemoved);
  ASSERT_EQ(removed.size(), 3u);
  EXPECT_EQ(removed.at(0), d0);
  EXPECT_EQ(removed.at(1), d2);
  EXPECT_EQ(removed.at(2), d4);
  // Only "three" is left under category 0; "one" is hidden by the filter.
  EXPECT_EQ(Rows(), QStringList({"three"}));
  EXPECT_EQ(fake->navigated.size(), 1);

  // The Delete key, with modifiers too; with nothing selected the map page is
  // still regenerated.
  Loaded();
  Select({0});
  // Shift does not stop the Delete key. "three" goes, and the page regenerates the map again.
  QTest::keyClick(p->lvDest, Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(StoreTitles(), QStringList({"one"}));
  EXPECT_EQ(fake->navigated.size(), 1);
  // Only the flag is set, not the recordings, so the next count adds to the one before: 2 means
  // the delete with nothing selected regenerated once more.
  f->PageLoaded = true;
  QTest::keyClick(p->lvDest, Qt::Key_Delete);
  EXPECT_EQ(StoreTitles(), QStringList({"one"}));
  EXPECT_EQ(fake->navigated.size(), 2);
}

// After a delete the row that followed the deleted ones is current, so the
// arrow keys go on from there.
TEST_F(DestPageTest, AfterADeleteTheRowThatFollowedIsCurrent) {
  for (const char* title : {"a", "b", "c", "d", "e"}) AddDest(QString::fromLatin1(title), 0, 0);
  p->FillDestList();
  Select({1, 2});
  p->lvDest->setFocus();
  QTest::keyClick(p->lvDest, Qt::Key_Delete);
  // "b" and "c" went, so "d" moved up to row 1.
  ASSERT_EQ(Rows(), QStringList({"a", "d", "e"}));
  EXPECT_EQ(p->lvDest->currentIndex().row(), 1);
  // The current row is set without selecting it. The Down key below then selects "e", the row
  // after "d".
  EXPECT_TRUE(p->lvDest->selectionModel()->selectedRows().isEmpty());
  QTest::keyClick(p->lvDest, Qt::Key_Down);
  const QModelIndexList selected = p->lvDest->selectionModel()->selectedRows();
  ASSERT_EQ(selected.size(), 1);
  EXPECT_EQ(selected.front().row(), 2);
}

TEST_F(DestPageTest, DeleteAllEmptiesTheStoreAndTheFilters) {
  FilterData();
  Pick(p->cmbSelCategory, 0);
  Loaded();
  p->bgDestTableItems3Click();
  // Delete-all leaves no category at all, and both filter combos are emptied, all entries
  // included.
  EXPECT_EQ(destStorage.CategoryCount(), 0);
  EXPECT_TRUE(destStorage.Items().empty());
  EXPECT_EQ(p->cmbSelCategory->count(), 0);
  EXPECT_EQ(p->cmbSelSubCategory->count(), 0);
  EXPECT_EQ(p->RowCount(), 0);
  // The map page is regenerated once for the delete-all.
  EXPECT_EQ(fake->navigated.size(), 1);
}

TEST_F(DestPageTest, RowsOfAChangedStoreAreLeftAloneUntilTheRefill) {
  AddDest(QStringLiteral("A"), 0, 0);
  AddDest(QStringLiteral("B"), 0, 0);
  p->FillDestList();
  Select({1});
  // Another part of the program empties the store and has not refilled yet.
  EmptyStore();
  Loaded();
  EXPECT_EQ(p->RowCount(), 2);
  // Such rows show empty texts instead of reading the removed destinations.
  EXPECT_EQ(Row(1), QStringList({"", "", ""}));
  p->lvDest->grab();  // painting reads nothing that is gone
  p->bgDestTable_ModifyClick();
  // A gone destination counts as no valid row, so modify gets the same refusal as an empty
  // selection.
  EXPECT_EQ(Messages(), (std::vector<std::pair<QString, QString>>{{S(115), S(130)}}));
  Select({0});
  // Selecting such a row sends no jump script.
  EXPECT_TRUE(DstScripts().isEmpty());
  // Delete with such a row selected deletes nothing and refills the list.
  p->bgDestTable_DeleteClick();
  // The delete removes nothing, yet it regenerates the map and refills the table from the empty
  // store.
  EXPECT_EQ(fake->navigated.size(), 1);
  EXPECT_EQ(p->RowCount(), 0);
}

// --- selecting ---------------------------------------------------------------------------------

TEST_F(DestPageTest, SelectingSendsTheStorePosition) {
  FilterData();
  Pick(p->cmbSelCategory, 6);  // "Transport": only Airport, store position 3
  Loaded();
  Select({0});
  // The script carries Airport's store position 3, not its table row 0.
  EXPECT_EQ(DstScripts(), QStringList({"dst_jumpToPoint(3)"}));
  Pick(p->cmbSelCategory, 8);
  Loaded();
  Select({2});
  Select({1, 2});  // several rows: nothing more
  // Row 2 of the unfiltered table is ATM Main at store position 2. Selecting two rows sends
  // nothing further.
  EXPECT_EQ(DstScripts(), QStringList({"dst_jumpToPoint(2)"}));
}

// --- category editor ---------------------------------------------------------------------------

QStringList Items(QTreeWidget* list) {
  // Gives the first-column texts of the tree's top-level items in order.
  QStringList out;
  for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(0);
  return out;
}

void SelectRow(QTreeWidget* list, int row) {
  // The selection is cleared first, so exactly one row is selected and the editor's selection
  // handler sees that row.
  list->clearSelection();
  list->topLevelItem(row)->setSelected(true);
}

TEST_F(DestPageTest, CategoryEditorAddAndRenameRules) {
  TFormCatEditor e(f.get());
  EXPECT_EQ(e.windowTitle(), S(145));
  EXPECT_EQ(Items(e.lvMainCat), Categories());
  EXPECT_EQ(Items(e.lvSubCat), QStringList({"Fast Food"}));
  EXPECT_EQ(e.btnClose->text(), S(158));
  EXPECT_EQ(e.bgMainCat->Item(0)->toolTip(), S(103));
  EXPECT_EQ(e.bgSubCat->Item(1)->toolTip(), S(104));

  // A sub-category without a chosen category goes to the first one.
  e.edtSubCat->setText(QStringLiteral("Bakery"));
  // No category row is selected, so the new sub-category goes to category 0.
  e.bgSubCat->Item(0)->click();
  EXPECT_EQ(Items(e.lvSubCat), QStringList({"Fast Food", "Bakery"}));
  // The same name is not added twice, and the edit keeps its text.
  e.bgSubCat->Item(0)->click();  // the same name again: nothing
  EXPECT_EQ(destStorage.SubCategoryCount(0), 2);
  EXPECT_EQ(e.edtSubCat->text(), QStringLiteral("Bakery"));

  // Categories: an empty edit adds nothing, an exact name nothing, other case a new one.
  e.bgMainCat->Item(0)->click();
  // An empty name adds nothing, and an exact duplicate adds nothing either. A name differing only
  // in case counts as new, making 9.
  EXPECT_EQ(destStorage.CategoryCount(), 8);
  e.edtMainCat->setText(QStringLiteral("Cafe/Hotel"));
  e.bgMainCat->Item(0)->click();
  EXPECT_EQ(destStorage.CategoryCount(), 8);
  e.edtMainCat->setText(QStringLiteral("cafe/hotel"));
  e.bgMainCat->Item(0)->click();
  EXPECT_EQ(destStorage.CategoryCount(), 9);
  SelectRow(e.lvMainCat, 8);
  EXPECT_EQ(e.SelectedCategory, 8);
  EXPECT_TRUE(Items(e.lvSubCat).isEmpty());

  // Rename without a selected row: nothing.
  e.lvMainCat->clearSelection();
  e.edtMainCat->setText(QStringLiteral("X"));
  e.bgMainCat->Item(1)->click();
  EXPECT_EQ(Categories().count(QStringLiteral("X")), 0);
  // Clearing the selection neither renames nor resets SelectedCategory.
  EXPECT_EQ(e.SelectedCategory, 8);  // a deselection keeps it

  // Rename to another category's name: two rows of it, each its own category.
  SelectRow(e.lvMainCat, 1);
  e.edtMainCat->setText(QStringLiteral("Culture"));
  e.bgMainCat->Item(1)->click();
  // The rename is allowed, and the two "Culture" rows stay separate categories at indices 1 and 2.
  EXPECT_EQ(Items(e.lvMainCat).mid(1, 2), QStringList({"Culture", "Culture"}));
  SelectRow(e.lvMainCat, 2);
  EXPECT_EQ(Items(e.lvSubCat), QStringList({"Antiguity"}));
  SelectRow(e.lvMainCat, 1);
  // The sub-category lists follow the row's index, not its name: row 1 still shows category 1's
  // "ATM".
  EXPECT_EQ(Items(e.lvSubCat), QStringList({"ATM"}));
  // A sub-category rename acts on the selected row's category.
  SelectRow(e.lvMainCat, 2);
  SelectRow(e.lvSubCat, 0);
  e.edtSubCat->setText(QStringLiteral("Museum"));
  e.bgSubCat->Item(1)->click();
  // Only category 2 has its sub-category renamed; category 1 is untouched.
  EXPECT_EQ(*destStorage.GetSubCategory(2, 0), QStringLiteral("Museum"));
  EXPECT_EQ(*destStorage.GetSubCategory(1, 0), QStringLiteral("ATM"));
  // And to the empty text: accepted.
  SelectRow(e.lvMainCat, 3);
  e.edtMainCat->clear();
  e.bgMainCat->Item(1)->click();
  // An empty name is accepted by the rename, though the add refuses it.
  EXPECT_EQ(*destStorage.GetCategory(3), QString());
}

TEST_F(DestPageTest, CategoryEditorClosedWithOkRefillsTheFilters) {
  FilterData();
  Pick(p->cmbSelCategory, 0);
  ASSERT_EQ(p->RowCount(), 2);
  env.services.onDialog = [](QDialog& d) {
    auto* e = qobject_cast<TFormCatEditor*>(&d);
    EXPECT_EQ(FormCatEditor, e);
    e->edtMainCat->setText(QStringLiteral("New"));
    e->bgMainCat->Item(0)->click();
    // Closing by the close box rejects the dialog.
    return int(QDialog::Rejected);  // the close box
  };
  p->btnEditCatClick();
  // The category was added to the store while the dialog was open, but a rejected close does not
  // refill the filters. The combo keeps its 9 entries and the table its 2 rows.
  EXPECT_EQ(destStorage.CategoryCount(), 9);  // the store keeps it anyway
  EXPECT_EQ(p->cmbSelCategory->count(), 9);
  EXPECT_EQ(p->RowCount(), 2);
  // Once the dialog returns, the global FormCatEditor no longer points to it.
  EXPECT_EQ(FormCatEditor, nullptr);
  env.services.onDialog = [](QDialog& d) {
    auto* e = qobject_cast<TFormCatEditor*>(&d);
    e->btnClose->click();
    return e->result();
  };
  p->btnEditCatClick();
  // Closing with btnClose accepts, so the filters are rebuilt with 9 categories plus the all
  // entry. The all entry is chosen, and the table shows all four destinations again.
  EXPECT_EQ(p->cmbSelCategory->count(), 10);
  EXPECT_EQ(p->cmbSelCategory->currentIndex(), 9);
  EXPECT_EQ(p->cmbSelSubCategory->itemText(0), QStringLiteral("Fast Food"));
  EXPECT_EQ(p->RowCount(), 4);  // the filters and the list agree again
}

TEST_F(DestPageTest, ANewCategoryIsNamedAsNeedingASubCategory) {
  // The window is shown so that the mouse clicks land on real buttons.
  ShowPage();
  // One handler serves both dialogs. The category editor adds "Bare" (index 8) and closes; the
  // destination editor then picks it and tries to add.
  env.services.onDialog = [this](QDialog& d) {
    if (auto* cat = qobject_cast<TFormCatEditor*>(&d)) {
      cat->edtMainCat->setText(QStringLiteral("Bare"));
      QTest::mouseClick(cat->bgMainCat->Item(0), Qt::LeftButton);
      QTest::mouseClick(cat->btnClose, Qt::LeftButton);
      return cat->result();
    }
    auto* e = qobject_cast<TFormDestEditor*>(&d);
    if (!e) return int(QDialog::Rejected);
    e->edtTitle->setText(QStringLiteral("Somewhere"));
    Pick(e->cmbCategory, 8);
    // "Bare" has no sub-categories, so the sub-category combo is empty.
    EXPECT_EQ(e->cmbSubCategory->count(), 0);
    QTest::mouseClick(e->btnAct, Qt::LeftButton);
    // Title, latitude and longitude are there: the message must not ask for them.
    EXPECT_EQ(Messages(), (std::vector<std::pair<QString, QString>>{
                              {S(115), "The category \"Bare\" has no sub-category. Add one with the category "
                                       "editor first."}}));
    return e->result();
  };
  QTest::mouseClick(p->btnEditCat, Qt::LeftButton);
  ASSERT_EQ(Categories().value(8), QStringLiteral("Bare"));
  QTest::mouseClick(p->bgDestTable->Item(0), Qt::LeftButton);
  // Both the category editor and the destination editor were shown, and no destination or script
  // came of it.
  EXPECT_EQ(env.services.dialogsShown, 2);
  EXPECT_TRUE(destStorage.Items().empty());
  EXPECT_TRUE(DstScripts().isEmpty());
}

// Every button of the page, its list's clicks and its Delete key, pressed as
// the user presses them: a lost connection fails here.
TEST_F(DestPageTest, ButtonsAndListReachTheirHandlers) {
  ShowPage();
  auto press = [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); };
  // Gives the centre of a row's first cell in viewport coordinates, where a mouse click selects
  // that row.
  auto rowCentre = [&](int row) { return p->lvDest->visualRect(p->destModel->index(row, 0)).center(); };

  env.services.openAnswers.push_back(SampleFile(QStringLiteral("press.zav")));
  // Item 0 of bgDestFile opens the queued file.
  press(p->bgDestFile->Item(0));
  ASSERT_EQ(Rows(), QStringList({"Luigi", "Kyoto", "Park"}));

  const QString saved = FilePath(QStringLiteral("pressed.zav"));
  env.services.saveAnswers.push_back(saved);
  // Item 1 saves, and the window title then names the saved file.
  press(p->bgDestFile->Item(1));
  EXPECT_TRUE(QFile::exists(saved));
  EXPECT_EQ(f->windowTitle(), mainWindowTitle + saved);

  // The device buttons: the upload asks first (no), the download finds no device.
  Loaded();
  // The upload's question is answered No. The download then tries port 49 and reports that it
  // could not be opened.
  env.services.answer = UiServices::No;
  press(p->bgDestDevice->Item(0));
  env.services.answer = UiServices::Ok;
  apConfig->Port = 49;
  press(p->bgDestDevice->Item(1));
  EXPECT_EQ(Messages(), (std::vector<std::pair<QString, QString>>{
                            {S(116), S(118)}, {S(117), S(115) + "\nCOM 49 could not be opened."}}));

  OnEditorType(QStringLiteral("Pressed"), QStringLiteral("1"), QStringLiteral("2"));
  // Item 0 of bgDestTable adds; items 1, 2 and 3 below modify, delete and delete all.
  press(p->bgDestTable->Item(0));
  ASSERT_EQ(Rows(), QStringList({"Luigi", "Kyoto", "Park", "Pressed"}));

  // A click on a row selects it and shows it on the map.
  Loaded();
  QTest::mouseClick(p->lvDest->viewport(), Qt::LeftButton, {}, rowCentre(3));
  // "Pressed" is store position 3, and the click sends its jump script.
  EXPECT_EQ(DstScripts(), QStringList({"dst_jumpToPoint(3)"}));
  OnEditor([](TFormDestEditor& e) { e.edtInfo->setText(QStringLiteral("modified")); });
  press(p->bgDestTable->Item(1));
  EXPECT_EQ(destStorage.FindItem(dlActive, QStringLiteral("Pressed"))->Info, QStringLiteral("modified"));

  OnEditor([](TFormDestEditor& e) { e.edtInfo->setText(QStringLiteral("double")); });
  // A widget's double click comes after the click of its first press.
  QTest::mouseClick(p->lvDest->viewport(), Qt::LeftButton, {}, rowCentre(0));
  QTest::mouseDClick(p->lvDest->viewport(), Qt::LeftButton, {}, rowCentre(0));
  EXPECT_EQ(destStorage.FindItem(dlActive, QStringLiteral("Luigi"))->Info, QStringLiteral("double"));

  QTest::mouseClick(p->lvDest->viewport(), Qt::LeftButton, {}, rowCentre(3));
  // The Delete key on the selected row removes "Pressed".
  QTest::keyClick(p->lvDest, Qt::Key_Delete);
  EXPECT_EQ(Rows(), QStringList({"Luigi", "Kyoto", "Park"}));
  QTest::mouseClick(p->lvDest->viewport(), Qt::LeftButton, {}, rowCentre(0));
  // Row 0 ("Luigi") is selected, and the delete button removes it.
  press(p->bgDestTable->Item(2));
  EXPECT_EQ(Rows(), QStringList({"Kyoto", "Park"}));

  // The searches: the title search on with a text.
  p->edtTitleSearch->setText(QStringLiteral("Par"));
  // Pressing the title search with "Par" in its edit leaves Park. The second press turns the
  // search off again.
  press(p->btnDestSearch);
  EXPECT_EQ(Rows(), QStringList({"Park"}));
  press(p->btnDestSearch);
  p->edtInfoSearch->setText(QStringLiteral("info K"));
  // "info K" matches only "info Kyoto".
  press(p->btnInfoSearch);
  EXPECT_EQ(Rows(), QStringList({"Kyoto"}));
  press(p->btnInfoSearch);

  env.services.onDialog = [](QDialog& d) {
    auto* e = qobject_cast<TFormCatEditor*>(&d);
    if (!e) return int(QDialog::Rejected);
    e->edtMainCat->setText(QStringLiteral("Pressed"));
    QTest::mouseClick(e->bgMainCat->Item(0), Qt::LeftButton);
    QTest::mouseClick(e->btnClose, Qt::LeftButton);
    return e->result();
  };
  press(p->btnEditCat);
  const QStringList filters = ComboItems(p->cmbSelCategory);
  // The category added through the editor shows in the filter, just before the all entry.
  EXPECT_EQ(filters.mid(filters.size() - 2), QStringList({"Pressed", S(12)}));

  env.services.answer = UiServices::Yes;  // the new category is unsaved work
  press(p->bgDestTable->Item(3));
  EXPECT_EQ(destStorage.CategoryCount(), 0);
  EXPECT_EQ(p->RowCount(), 0);
}

// --- destination editor ------------------------------------------------------------------------

TEST_F(DestPageTest, EditorValidationTable) {
  // The 32-character title is the longest the store keeps. The "duplicate after the cut" case cuts
  // its 35 characters to exactly this title.
  AddDest(QStringLiteral("Taken"), 0, 0);
  AddDest(QStringLiteral("12345678901234567890123456789012"), 0, 0);
  destStorage.AddCategory(QStringLiteral("Bare"));  // no sub-category
  const auto r123 = std::pair<QString, QString>{S(115), S(123)};
  const auto r120 = std::pair<QString, QString>{S(115), S(120)};
  const auto rLat = std::pair<QString, QString>{S(115), "The latitude must lie between -90 and 90 degrees."};
  const auto rLon = std::pair<QString, QString>{S(115), "The longitude must lie between -180 and 180 degrees."};
  const auto rLatNum = std::pair<QString, QString>{S(115), "The latitude must be a number between -90 and 90 degrees."};
  const auto rLonNum =
      std::pair<QString, QString>{S(115), "The longitude must be a number between -180 and 180 degrees."};
  const auto rSub = std::pair<QString, QString>{
      S(115), "The category \"Bare\" has no sub-category. Add one with the category editor first."};
  struct Case {
    const char* name;
    QString title, lat, lon;
    int category;  // -1: keep
    std::vector<std::pair<QString, QString>> messages;
    bool added;
  };
  // The order of the checks shows in the mixed cases. A missing field gives S(123) first. A bad or
  // out-of-range number wins over a category without sub-categories. A blank title counts as
  // given, and a decimal comma is read as a point. The ranges include their ends, so -90 and 180
  // pass, while nan and inf count as no number.
  const Case cases[] = {
      {"good", "Fine", "47.5", "-11.25", -1, {}, true},
      {"empty title", "", "1", "2", -1, {r123}, false},
      {"blank title passes", "  ", "1", "2", -1, {}, true},
      {"empty latitude", "T", "", "2", -1, {r123}, false},
      {"empty longitude", "T", "1", "", -1, {r123}, false},
      {"decimal comma", "Comma", "47,5", "2,25", -1, {}, true},
      {"no number", "T", "47,5,1", "2", -1, {rLatNum}, false},
      {"nan", "T", "nan", "2", -1, {rLatNum}, false},
      {"inf", "T", "1", "inf", -1, {rLonNum}, false},
      {"beyond the north pole", "T", "95", "2", -1, {rLat}, false},
      {"beyond the south pole", "T", "-91", "2", -1, {rLat}, false},
      {"beyond the date line", "T", "1", "181", -1, {rLon}, false},
      {"just beyond the date line", "T", "1", "-180.5", -1, {rLon}, false},
      {"edges of the earth", "Edge", "-90", "180", -1, {}, true},
      {"duplicate title", "Taken", "1", "2", -1, {r120}, false},
      {"duplicate after the cut", "12345678901234567890123456789012xyz", "1", "2", -1, {r120}, false},
      {"category without sub-category", "T", "1", "2", 8, {rSub}, false},
      {"beyond the pole and a category without sub-category", "T", "95", "2", 8, {rLat}, false},
      {"bad number and a category without sub-category", "T", "abc", "2", 8, {rLatNum}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env.services.messages.clear();
    const std::size_t before = destStorage.Items().size();
    // Each case gets a new editor, so no input is left over from the case before.
    TFormDestEditor e(TFormDestEditor::modeAdd, 0, 0, f.get());
    e.edtTitle->setText(c.title);
    e.edtLat->setText(c.lat);
    e.edtLon->setText(c.lon);
    if (c.category >= 0) Pick(e.cmbCategory, c.category);
    QTest::mouseClick(e.btnAct, Qt::LeftButton);
    EXPECT_EQ(Messages(), c.messages);
    EXPECT_EQ(e.result(), c.added ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_EQ(destStorage.Items().size(), before + (c.added ? 1 : 0));
    // A refusal keeps the inputs, so nothing typed is lost.
    EXPECT_EQ(e.edtTitle->text(), c.title);  // the inputs stay
    for (const auto& m : env.services.messages) EXPECT_EQ(m.icon, Icon::Error);
  }
  // "Edge" is the last accepted case, so it is the last destination in the store.
  const DestItem* last = destStorage.Items().at(destStorage.Items().size() - 1);
  EXPECT_EQ(last->Title, QStringLiteral("Edge"));
  EXPECT_EQ(last->Latitude, -90);
}

TEST_F(DestPageTest, EditorAddModeShowsThePosition) {
  TFormDestEditor e(TFormDestEditor::modeAdd, 0, 0, f.get());
  EXPECT_EQ(e.windowTitle(), S(144));
  EXPECT_EQ(e.btnAct->text(), S(156));
  EXPECT_EQ(e.btnClose->text(), S(158));
  // The editor shows the position it was constructed with: 0 and 0 here, 48.1371 as given below.
  EXPECT_EQ(e.edtLat->text(), QStringLiteral("0"));
  EXPECT_EQ(e.edtLon->text(), QStringLiteral("0"));
  // The category combo has no all entry, only the store's 8 categories.
  EXPECT_EQ(e.cmbCategory->count(), 8);
  EXPECT_EQ(e.cmbSubCategory->currentText(), QStringLiteral("Fast Food"));
  EXPECT_EQ(e.lblLat->text(), S(15));
  TFormDestEditor at(TFormDestEditor::modeAdd, 48.1371, 11.5754, f.get());
  EXPECT_EQ(at.edtLat->text(), QStringLiteral("48.1371"));
  // Choosing a category selects its first sub-category.
  destStorage.AddSubCategory(1, QStringLiteral("Bank"));
  TFormDestEditor again(TFormDestEditor::modeAdd, 0, 0, f.get());
  again.cmbCategory->setCurrentIndex(1);
  // The change handler is called by hand because setting the index from code does not call it.
  // Category 1 now has two sub-categories, and index 0 is chosen.
  again.cmbCategoryChange();
  EXPECT_EQ(again.cmbSubCategory->count(), 2);
  EXPECT_EQ(again.cmbSubCategory->currentIndex(), 0);
  // 40 characters are accepted; the store keeps 32.
  again.edtTitle->setText(QString(40, QLatin1Char('x')));
  again.btnActClick();
  EXPECT_EQ(again.result(), QDialog::Accepted);
  // The editor accepts the 40 characters; the store keeps 32.
  EXPECT_EQ(destStorage.Items().at(0)->Title, QString(32, QLatin1Char('x')));
  EXPECT_EQ(destStorage.Items().at(0)->Category, 1);
}

TEST_F(DestPageTest, EditorModifyMode) {
  destStorage.AddSubCategory(2, QStringLiteral("Opera"));
  DestItem* d = AddDest(QStringLiteral("Mine"), 2, 1, QStringLiteral("notes"), 47.25, -3.5);
  AddDest(QStringLiteral("Yours"), 0, 0);
  {
    // Modify mode fills every field from the destination, including sub-category 1 ("Opera") and
    // the position written in its shortest form.
    TFormDestEditor e(TFormDestEditor::modeModify, d, f.get());
    EXPECT_EQ(e.btnAct->text(), S(157));
    EXPECT_EQ(e.edtTitle->text(), QStringLiteral("Mine"));
    EXPECT_EQ(e.cmbCategory->currentIndex(), 2);
    EXPECT_EQ(e.cmbSubCategory->currentText(), QStringLiteral("Opera"));
    EXPECT_EQ(e.edtInfo->text(), QStringLiteral("notes"));
    EXPECT_EQ(e.edtLat->text(), QStringLiteral("47.25"));
    EXPECT_EQ(e.edtLon->text(), QStringLiteral("-3.5"));
    // Another destination's title is refused; its own is fine.
    e.edtTitle->setText(QStringLiteral("Yours"));
    e.btnActClick();
    // Another destination's title is refused with S(120), and the dialog stays open with its
    // result still Rejected.
    EXPECT_EQ(Messages(), (std::vector<std::pair<QString, QString>>{{S(115), S(120)}}));
    EXPECT_EQ(d->Title, QStringLiteral("Mine"));
    EXPECT_EQ(e.result(), QDialog::Rejected);
    e.edtTitle->setText(QStringLiteral("Mine"));
    e.cmbCategory->setCurrentIndex(1);
    e.cmbCategoryChange();
    e.edtLat->setText(QStringLiteral("1.5"));
    e.btnActClick();
    // Keeping its own title is accepted. The destination moves to category 1, sub 0 and latitude
    // 1.5, and it is the same object under its title.
    EXPECT_EQ(e.result(), QDialog::Accepted);
  }
  EXPECT_EQ(d->Category, 1);
  EXPECT_EQ(d->SubCategory, 0);
  EXPECT_EQ(d->Latitude, 1.5);
  EXPECT_EQ(destStorage.FindItem(dlActive, QStringLiteral("Mine")), d);

  // Cancel changes nothing.
  TFormDestEditor e(TFormDestEditor::modeModify, d, f.get());
  e.edtTitle->setText(QStringLiteral("Changed"));
  // btnClose cancels, and the title typed into the field never reaches the destination.
  e.btnClose->click();
  EXPECT_EQ(e.result(), QDialog::Rejected);
  EXPECT_EQ(d->Title, QStringLiteral("Mine"));
}

// Shows a dialog, types into one of its fields, then presses the key where
// `to` has the focus.
void TypeThenPress(QDialog& dialog, QLineEdit* field, const QString& typed, QWidget* to, int key,
                   Qt::KeyboardModifiers mods) {
  dialog.show();
  // The dialog must be shown and exposed before focus and key events reach its widgets.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  dialog.activateWindow();
  field->setFocus();
  QTest::keyClicks(field, typed);
  to->setFocus();
  // Focus changes are waited for, so the key goes to `to` and not to the field typed into. An
  // ASSERT here ends only this helper, which is why callers check HasFatalFailure.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == to; }));
  QTest::keyClick(to, Qt::Key(key), mods);
}

// Return in a field of either editor presses nothing, so nothing typed is
// lost; Return or keypad Enter on the focused button presses it, as Space
// does; Escape cancels. Keys go where a user's go, to the focused widget.
TEST_F(DestPageTest, KeysInTheEditorsPressOnlyTheFocusedButton) {
  enum Outcome { Open, Accepted, Rejected };
  struct Case {
    const char* what;
    std::function<QWidget*(TFormCatEditor&)> focus;
    int key;
    Qt::KeyboardModifiers mods;
    Outcome outcome;
    int categoriesAdded;
  };
  const Case catCases[] = {
      {"Return in the category name", [](TFormCatEditor& e) { return e.edtMainCat; }, Qt::Key_Return, {}, Open, 0},
      {"keypad Enter in the sub-category name", [](TFormCatEditor& e) { return e.edtSubCat; }, Qt::Key_Enter,
       Qt::KeypadModifier, Open, 0},
      {"Return on the add button", [](TFormCatEditor& e) { return e.bgMainCat->Item(0); }, Qt::Key_Return, {}, Open, 1},
      {"Return on the close button", [](TFormCatEditor& e) { return e.btnClose; }, Qt::Key_Return, {}, Accepted, 0},
      {"Escape in the category name", [](TFormCatEditor& e) { return e.edtMainCat; }, Qt::Key_Escape, {}, Rejected, 0},
  };
  const auto outcome = [](QDialog& d) {
    // A dialog still visible counts as Open. Otherwise its result tells whether it was accepted or
    // rejected.
    return d.isVisible() ? Open : d.result() == QDialog::Accepted ? Accepted : Rejected;
  };
  for (const Case& c : catCases) {
    SCOPED_TRACE(c.what);
    const int before = destStorage.CategoryCount();
    TFormCatEditor e(f.get());
    TypeThenPress(e, e.edtMainCat, QStringLiteral("Picnic"), c.focus(e), c.key, c.mods);
    // When the helper could not place the focus, the test stops instead of checking a dialog that
    // never got the key.
    if (HasFatalFailure()) return;
    EXPECT_EQ(outcome(e), c.outcome);
    EXPECT_EQ(destStorage.CategoryCount(), before + c.categoriesAdded);
    EXPECT_EQ(e.edtMainCat->text(), QStringLiteral("Picnic"));
    if (c.categoriesAdded) {
      EXPECT_EQ(destStorage.GetCategory(before).value_or(QString()), QStringLiteral("Picnic"));
      // After the add, the focus goes back to the category name.
      EXPECT_EQ(QApplication::focusWidget(), e.edtMainCat);
    }
  }

  {
    // Tab goes from a name to its own buttons, so a keyboard reaches them.
    TFormCatEditor e(f.get());
    // Nothing is typed; Tab is pressed in the category name itself.
    TypeThenPress(e, e.edtMainCat, QString(), e.edtMainCat, Qt::Key_Tab, {});
    EXPECT_EQ(QApplication::focusWidget(), e.bgMainCat->Item(0));
    e.edtSubCat->setFocus();
    QTest::keyClick(e.edtSubCat, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), e.bgSubCat->Item(0));
  }

  struct DestCase {
    const char* what;
    std::function<QWidget*(TFormDestEditor&)> focus;
    int key;
    Qt::KeyboardModifiers mods;
    Outcome outcome;
  };
  const DestCase destCases[] = {
      {"Return in the title", [](TFormDestEditor& e) { return e.edtTitle; }, Qt::Key_Return, {}, Open},
      {"Return in the longitude", [](TFormDestEditor& e) { return e.edtLon; }, Qt::Key_Return, {}, Open},
      {"Return on the add button", [](TFormDestEditor& e) { return e.btnAct; }, Qt::Key_Return, {}, Accepted},
      {"keypad Enter on the add button", [](TFormDestEditor& e) { return e.btnAct; }, Qt::Key_Enter,
       Qt::KeypadModifier, Accepted},
      {"Return on the close button", [](TFormDestEditor& e) { return e.btnClose; }, Qt::Key_Return, {}, Rejected},
      {"Escape in the title", [](TFormDestEditor& e) { return e.edtTitle; }, Qt::Key_Escape, {}, Rejected},
  };
  for (const DestCase& c : destCases) {
    SCOPED_TRACE(c.what);
    // An accepted case added "Lake". Deleting it first keeps the next case from failing as a
    // duplicate title, so the store holds at most that one destination.
    destStorage.DeleteItem(dlActive, QStringLiteral("Lake"));
    TFormDestEditor e(TFormDestEditor::modeAdd, 48.5, 11.25, f.get());
    TypeThenPress(e, e.edtTitle, QStringLiteral("Lake"), c.focus(e), c.key, c.mods);
    if (HasFatalFailure()) return;
    EXPECT_EQ(outcome(e), c.outcome);
    EXPECT_EQ(destStorage.Items().size(), c.outcome == Accepted ? 1u : 0u);
    EXPECT_EQ(e.edtTitle->text(), QStringLiteral("Lake"));
    // No case shows a message: every field is filled and valid, and only the key decides.
    EXPECT_TRUE(env.services.messages.empty());
  }
}

// --- the real web engine: a click on the map adds a destination ---------------------------------

TEST(DestPageLive, ClickOnTheMapAddsADestination) {
  uitest::ProgramEnv env("DestPageLive");
  EmptyStore();
  // The real map environment is started with this ini; the window comes up on the destination
  // page.
  uitest::LiveMap live(
      env, QStringLiteral("[GUI]\r\nFirst=0\r\nDestination=1\r\nBeep=0\r\n[MAP]\r\nMapzoom=12\r\n"));
  // The editor that the map click opens gets a title and is accepted. Any other dialog is
  // rejected.
  env.services.onDialog = [](QDialog& d) {
    auto* e = qobject_cast<TFormDestEditor*>(&d);
    if (!e) return int(QDialog::Rejected);
    e->edtTitle->setText(QStringLiteral("Joe's Bar"));
    e->btnAct->click();
    return e->result();
  };
  {
    DestMain f;  // starts on the destination page
    f.show();
    ASSERT_EQ(f.Mode, omDestination);
    // The map page loads in the real web engine before any script can run in it.
    ASSERT_TRUE(mapweb::WaitFor([&] { return f.PageLoaded; }));
    auto* view = qobject_cast<QWebEngineView*>(f.MapBrowser()->Widget());
    ASSERT_NE(view, nullptr);
    QWebEnginePage* page = view->page();
    mapweb::Eval(page, QStringLiteral("window.mapHost.report('ready'); true"));
    // Clicks the map at 48.125, 11.5 through the page's script. Both values are exact in binary,
    // so the stored position can be compared with EXPECT_DOUBLE_EQ.
    mapweb::Eval(page, QStringLiteral("mapStub.click(48.125, 11.5); true"));
    // The click reaches the program asynchronously, so the test waits until the store holds the
    // new destination.
    ASSERT_TRUE(mapweb::WaitFor([] { return destStorage.Items().size() == 1; }));
    const DestItem* d = destStorage.Items().at(0);
    EXPECT_EQ(d->Title, QStringLiteral("Joe's Bar"));
    EXPECT_DOUBLE_EQ(d->Latitude, 48.125);
    EXPECT_DOUBLE_EQ(d->Longitude, 11.5);
    EXPECT_EQ(f.pgDest->RowCount(), 1);
    EXPECT_EQ(f.pgDest->destModel->index(0, 0).data().toString(), QStringLiteral("Joe's Bar"));
    // The map's own list also has to show the new destination once the program has sent it over.
    ASSERT_TRUE(mapweb::WaitFor([&] {
      return mapweb::Eval(page, QStringLiteral("dstData.length === 1 && dstData[0].title === \"Joe's Bar\""))
          .toBool();
    }));
    auto* web = dynamic_cast<WebMapView*>(f.MapBrowser());
    ASSERT_NE(web, nullptr);
    // The page logged no script errors during the whole run.
    EXPECT_EQ(web->ConsoleErrors(), QStringList());
  }
  // This test has no fixture TearDown, so it empties the global store itself.
  EmptyStore();
}

}  // namespace
