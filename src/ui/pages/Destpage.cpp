/*
 * Shows the destinations held in the global destStorage as a filtered table and runs the page's
 * file and table commands. The category and sub-category combos and the two search fields feed
 * FillDestList, which builds a Find_Cond, walks FindFirst/FindNext and hands the matching item
 * pointers to TDestListModel::Refill. The model keeps the active list's revision from that refill
 * and treats its rows as gone once the revision moves, so selection helpers return nothing until
 * the next refill. Opening reads a file into a separate store first, then replaces or merges,
 * inside unsaved::RunCommand; saving writes straight from destStorage and reports what the format
 * could not hold through DestFileGapsText.
 */
#include "Destpage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "Busycursor.h"
#include "Deststorage.h"
#include "Filefailure.h"
#include "Folders.h"
#include "Frmcateditor.h"
#include "Frmdesteditor.h"
#include "Jsescape.h"
#include "Korvifile.h"
#include "Mainframe.h"
#include "Pathmanager.h"
#include "Textfmt.h"
#include "Uibuild.h"
#include "Uiservices.h"
#include "Unsaved.h"
#include "Zavfile.h"

using namespace uibuild;
using Icon = UiServices::Icon;

namespace {

// Shows the destination's category or sub-category name; a destination filed
// under none shows an empty cell.
QString NameOr(const std::optional<QString>& name) { return name.value_or(QString()); }

// The file class for a chosen name by its extension (from the name's last
// "." on, ignoring case); null for any other.
std::unique_ptr<FileBase> FileFor(const QString& path, DestStorage& store) {
  // Only the file name is split, so a dot in a folder name is never taken for the extension:
  // "/maps.old/list" gives the name "list", no dot, an empty extension and a null result.
  const QString name = QFileInfo(path).fileName();
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  // The extension keeps its leading dot; a name ending in a dot gives "." and a name without one
  // gives an empty string, and neither matches.
  const QString ext = dot < 0 ? QString() : name.mid(dot);
  // The file object is bound to the store passed in, so a load fills that store and a save writes
  // from it.
  if (ext.compare(korviFileExtension, Qt::CaseInsensitive) == 0) return std::make_unique<KorviFile>(store);
  if (ext.compare(zavFileExtension, Qt::CaseInsensitive) == 0) return std::make_unique<ZavFile>(store);
  return nullptr;
}

// Decides between replacing and merging in Open: a device-database file brings its own categories.
bool IsKorviFile(const QString& path) {
  return QFileInfo(path).fileName().endsWith(korviFileExtension, Qt::CaseInsensitive);
}

// The selected entry of a filter combo, or -1 for the all entry (the last
// one) and for an empty combo.
int FilterIndex(const QComboBox* combo) {
  // Example with three categories: the combo holds four rows, the fourth being the all entry; row
  // 3 gives -1, row 1 gives 1, and a cleared combo reports -1 and gives -1 too. The row is used as
  // the store's index, so the rows must follow the store's order, as FillCategoryCombo adds them.
  const int i = combo->currentIndex();
  return i < 0 || i == combo->count() - 1 ? -1 : i;
}

// A long list would outgrow the message box: the first few stand for the rest.
QString ShortList(const QStringList& names) {
  // Example: 12 names give the first 10 followed by "…", eleven items in all; 10 or fewer pass
  // unchanged.
  constexpr qsizetype kShown = 10;
  QStringList shown = names.mid(0, kShown);
  if (names.size() > kShown) shown << QStringLiteral("…");
  return JoinList(shown);
}

// A sub-category is named together with its category, so equal sub-category names under two
// categories stay apart in the message.
QStringList GroupNames(const std::vector<DestFileGaps::Group>& groups) {
  QStringList names;
  for (const DestFileGaps::Group& g : groups)
    names << (g.subCategory ? QCoreApplication::translate("TDestPage", "%1 in %2", "a sub-category in its category")
                                  .arg(*g.subCategory, g.category)
                            : g.category);
  return names;
}

}  // namespace

// Builds one sentence per kind of gap that is present, in a fixed order, each with its count for
// the plural form; with no gaps the result is an empty string.
QString DestFileGapsText(const DestFileGaps& gaps) {
  QStringList sentences;
  if (!gaps.emptyGroups.empty())
    //: %1 lists the categories and sub-categories.
    sentences << QCoreApplication::translate("TDestPage",
                                             "%n empty category(ies) or sub-category(ies) not saved: %1. The file "
                                             "holds only those with destinations.",
                                             nullptr, int(gaps.emptyGroups.size()))
                     .arg(ShortList(GroupNames(gaps.emptyGroups)));
  // Unfiled destinations are only counted: they have no group name to list.
  if (gaps.unfiled > 0)
    sentences << QCoreApplication::translate("TDestPage",
                                             "%n destination(s) without a category or sub-category not saved.",
                                             nullptr, int(gaps.unfiled));
  if (!gaps.cutNames.empty())
    //: %1 lists the categories and sub-categories by their full names.
    sentences << QCoreApplication::translate("TDestPage",
                                             "%n category or sub-category name(s) shortened to fit the file: %1. "
                                             "Names that differ only in the part cut off come back as one.",
                                             nullptr, int(gaps.cutNames.size()))
                     .arg(ShortList(GroupNames(gaps.cutNames)));
  if (!gaps.cutTitles.empty())
    //: %1 lists the titles in full.
    sentences << QCoreApplication::translate("TDestPage", "%n title(s) shortened to fit the file: %1.", nullptr,
                                             int(gaps.cutTitles.size()))
                     .arg(ShortList(gaps.cutTitles));
  if (!gaps.cutInfos.empty())
    //: %1 lists the titles of the destinations.
    sentences << QCoreApplication::translate("TDestPage",
                                             "Information text shortened to fit the file for %n destination(s): %1.",
                                             nullptr, int(gaps.cutInfos.size()))
                     .arg(ShortList(gaps.cutInfos));
  if (!gaps.lostLetterNames.empty())
    //: %1 lists the categories and sub-categories by their names.
    sentences << QCoreApplication::translate("TDestPage",
                                             "%n category or sub-category name(s) with letters that the file "
                                             "cannot hold in the character set of the chosen language, saved "
                                             "with \"?\" in their place: %1.",
                                             nullptr, int(gaps.lostLetterNames.size()))
                     .arg(ShortList(GroupNames(gaps.lostLetterNames)));
  if (!gaps.lostLetterTitles.empty())
    //: %1 lists the titles of the destinations.
    sentences << QCoreApplication::translate("TDestPage",
                                             "%n destination(s) with letters in the title or information text "
                                             "that the file cannot hold in the character set of the chosen "
                                             "language, saved with \"?\" in their place: %1.",
                                             nullptr, int(gaps.lostLetterTitles.size()))
                     .arg(ShortList(gaps.lostLetterTitles));
  // Sentences go on separate lines of the message box.
  return sentences.join(QLatin1Char('\n'));
}

// The count only picks the plural form; no names are listed.
QString DestLeftOutText(std::size_t leftOut) {
  return QCoreApplication::translate("TDestPage",
                                     "%n destination(s) left out: their category or sub-category is not in the file.",
                                     nullptr, int(leftOut));
}

// --- the list model -----------------------------------------------------------------------------

TDestListModel::TDestListModel(DestStorage& store, QObject* parent)
    : QAbstractTableModel(parent), store_(store), revision_(store.Items(dlActive).Revision()) {
  // English headers until ApplyLanguage replaces them with the translated strings.
  headers_[0] = QStringLiteral("Title");
  headers_[1] = QStringLiteral("Category");
  headers_[2] = QStringLiteral("Subcategory");
}

// Resetting around the swap makes attached views drop every old index and selection before the new
// pointers are read. The revision is taken at this moment, so the new rows count as current.
void TDestListModel::Refill(std::vector<DestItem*> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  revision_ = store_.Items(dlActive).Revision();
  endResetModel();
}

// Any change to the active list that moves its revision makes all held pointers unusable until the
// next Refill.
bool TDestListModel::Stale() const { return revision_ != store_.Items(dlActive).Revision(); }

DestItem* TDestListModel::At(int row) const {
  // Out of range and stale both give null, so a view repainting between a store change and the
  // refill shows empty cells, and SelectedDestinations skips those rows.
  if (row < 0 || row >= static_cast<int>(rows_.size()) || Stale()) return nullptr;
  return rows_[static_cast<std::size_t>(row)];
}

void TDestListModel::SetHeader(int column, const QString& text) {
  // Only the three columns exist; other numbers are ignored without a signal.
  if (column < 0 || column >= 3) return;
  headers_[column] = text;
  emit headerDataChanged(Qt::Horizontal, column, column);
}

int TDestListModel::rowCount(const QModelIndex& parent) const {
  // A flat table: child indexes have no rows.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TDestListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

QVariant TDestListModel::data(const QModelIndex& index, int role) const {
  // Only display text is supplied; alignment, colour and edit roles fall back to the view's
  // defaults.
  if (role != Qt::DisplayRole) return {};
  const DestItem* d = At(index.row());
  if (!d) return {};
  switch (index.column()) {
    case 0: return d->Title;
    // Names are looked up at paint time, so a renamed category shows without a refill; an item
    // filed under none shows an empty cell.
    case 1: return NameOr(store_.GetCategory(d->Category));
    case 2: return NameOr(store_.GetSubCategory(d->Category, d->SubCategory));
    default: return {};
  }
}

QVariant TDestListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= 3) return {};
  return headers_[section];
}

// --- the page ----------------------------------------------------------------------------------

TDestPage::TDestPage(TMainFrame& frame, QWidget* parent) : QWidget(parent), frame_(frame) {
  setObjectName(QStringLiteral("pgDest"));
  auto* page = new QVBoxLayout(this);
  auto* filters = new QGridLayout;
  lblCategory = Label(this, "lblCategory", QStringLiteral("Category"));
  lblSubcategory = Label(this, "lblSubcategory", QStringLiteral("Subcategory"));
  lblTitle = Label(this, "lblTitle", QStringLiteral("Title"));
  lblInfo = Label(this, "lblInfo", QStringLiteral("Info"));
  cmbSelCategory = DropDownList(this, "cmbSelCategory");
  cmbSelCategory->setMaxVisibleItems(10);
  cmbSelSubCategory = DropDownList(this, "cmbSelSubCategory");
  btnDestSearch = ToolButton(this, "btnDestSearch", true);
  btnDestSearch->setText(QStringLiteral("?"));
  btnInfoSearch = ToolButton(this, "btnInfoSearch", true);
  btnInfoSearch->setText(QStringLiteral("?"));
  edtTitleSearch = Edit(this, "edtTitleSearch");
  edtInfoSearch = Edit(this, "edtInfoSearch");
  btnEditCat = Button(this, "btnEditCat", QStringLiteral("..."));
  filters->addWidget(lblCategory, 0, 0);
  filters->addWidget(cmbSelCategory, 0, 1, 1, 2);
  filters->addWidget(btnEditCat, 0, 3);
  filters->addWidget(lblSubcategory, 1, 0);
  filters->addWidget(cmbSelSubCategory, 1, 1, 1, 2);
  filters->addWidget(lblTitle, 2, 0);
  filters->addWidget(btnDestSearch, 2, 1);
  filters->addWidget(edtTitleSearch, 2, 2, 1, 2);
  filters->addWidget(lblInfo, 3, 0);
  filters->addWidget(btnInfoSearch, 3, 1);
  filters->addWidget(edtInfoSearch, 3, 2, 1, 2);
  page->addLayout(filters);
  destModel = new TDestListModel(destStorage, this);
  // Widths of the title, category and sub-category columns.
  lvDest = TableView(this, "lvDest", destModel, {150, 80, 80}, true);
  page->addWidget(lvDest, 1);
  lblFile1 = Label(this, "lblFile1", QStringLiteral("File"));
  lblDevice1 = Label(this, "lblDevice1", QStringLiteral("Device"));
  lblTable1 = Label(this, "lblTable1", QStringLiteral("Table"));
  // The order of the button texts is the item index that ItemClicked reports to the lambdas below.
  bgDestFile = new TButtonGroup({QStringLiteral("Open"), QStringLiteral("Save")}, this);
  bgDestFile->setObjectName(QStringLiteral("bgDestFile"));
  bgDestDevice = new TButtonGroup({QStringLiteral("Upload"), QStringLiteral("Download")}, this);
  bgDestDevice->setObjectName(QStringLiteral("bgDestDevice"));
  bgDestTable = new TButtonGroup({QStringLiteral("Add"), QStringLiteral("Modify"),
                                  QStringLiteral("Delete"), QStringLiteral("DeleteAll")},
                                 this);
  bgDestTable->setObjectName(QStringLiteral("bgDestTable"));
  auto* side = new QHBoxLayout;
  side->addWidget(SideGroup(this, lblFile1, {bgDestFile}));
  side->addWidget(SideGroup(this, lblDevice1, {bgDestDevice}));
  side->addWidget(SideGroup(this, lblTable1, {bgDestTable}));
  page->addLayout(side);

  // Only the user's choices and typing refill: the fills set these controls too.
  connect(cmbSelCategory, &QComboBox::activated, this, &TDestPage::cmbSelCategoryChange);
  connect(cmbSelSubCategory, &QComboBox::activated, this, &TDestPage::cmbSelSubCategoryChange);
  connect(edtTitleSearch, &QLineEdit::textChanged, this, &TDestPage::edtTitleSearchChange);
  connect(edtInfoSearch, &QLineEdit::textChanged, this, &TDestPage::edtInfoSearchChange);
  connect(btnDestSearch, &QToolButton::clicked, this, &TDestPage::btnDestSearchClick);
  connect(btnInfoSearch, &QToolButton::clicked, this, &TDestPage::btnInfoSearchClick);
  connect(btnEditCat, &QPushButton::clicked, this, &TDestPage::btnEditCatClick);
  connect(bgDestFile, &TButtonGroup::ItemClicked, this,
          [this](int i) { i == 0 ? bgDestFile_OpenClick() : bgDestFile_SaveClick(); });
  connect(bgDestTable, &TButtonGroup::ItemClicked, this, [this](int i) {
    switch (i) {
      case 0: bgDestTable_AddClick(); break;
      case 1: bgDestTable_ModifyClick(); break;
      case 2: bgDestTable_DeleteClick(); break;
      // Item 3 and any higher index delete all.
      default: bgDestTableItems3Click(); break;
    }
  });
  connect(lvDest, &QTableView::doubleClicked, this, &TDestPage::lvDestDblClick);
  connect(lvDest->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this](const QItemSelection& selected, const QItemSelection&) {
            // Only rows that become selected act; a click that only clears a selection does not
            // move the map.
            if (!selected.isEmpty()) lvDestSelectItem();
          });
  // Lets eventFilter catch the Delete key before the view does.
  lvDest->installEventFilter(this);
}

void TDestPage::ApplyLanguage() {
  // Each label shares its string with the matching column header: 8 with column 1, 9 with column
  // 2, 10 with column 0.
  lblCategory->setText(Str(8));
  destModel->SetHeader(1, Str(8));
  lblSubcategory->setText(Str(9));
  destModel->SetHeader(2, Str(9));
  lblTitle->setText(Str(10));
  destModel->SetHeader(0, Str(10));
  lblInfo->setText(Str(11));
  btnEditCat->setToolTip(Str(145));
  bgDestFile->Item(0)->setToolTip(Str(99));
  bgDestFile->Item(1)->setToolTip(Str(100));
  bgDestDevice->Item(0)->setToolTip(Str(101));
  bgDestDevice->Item(1)->setToolTip(Str(102));
  // The four table buttons take strings 103 to 106 in their item order.
  for (int i = 0; i < 4; ++i) bgDestTable->Item(i)->setToolTip(Str(103 + i));
  lblFile1->setText(Str(96));
  lblDevice1->setText(Str(97));
  lblTable1->setText(Str(98));
  // The filters' all entries are the table's too (the last entry of each);
  // the names and the user's choice stay.
  for (QComboBox* combo : {cmbSelCategory, cmbSelSubCategory})
    if (combo->count() > 0) combo->setItemText(combo->count() - 1, Str(12));
}

// Counts the rows of the filtered list, not the whole store.
int TDestPage::RowCount() const { return destModel->rowCount(); }

QString TDestPage::AddPointScript(double latitude, double longitude, const QString& title) {
  // Builds a call of the form dst_addPoint(<latitude>,<longitude>,'<title>'); the title is escaped
  // because it sits inside a single-quoted script string.
  return QStringLiteral("dst_addPoint(") + textfmt::FloatToQStr(latitude) + QLatin1Char(',') +
         textfmt::FloatToQStr(longitude) + QStringLiteral(",'") + EscapeJsString(title) +
         QStringLiteral("')");
}

// --- categories and the list -------------------------------------------------------------------

void TDestPage::InitDefaultCategories() {
  // The defaults are nobody's work: a store with nothing unsaved stays so.
  const bool clean = !destStorage.HasUnsavedChanges();
  // Each default row adds its category and then one sub-category beneath it.
  for (const DefaultCategory& row : defaultCategories) {
    // Filed under the index the category got, so a store that is not empty
    // still pairs each name with its own sub-category.
    const int c = destStorage.AddCategory(QString::fromLatin1(row.category));
    destStorage.AddSubCategory(c, QString::fromLatin1(row.subCategory));
  }
  // MarkSaved runs only when nothing was unsaved before, so real unsaved work is never marked
  // saved by this.
  if (clean) destStorage.MarkSaved();
}

void TDestPage::FillCategoryCombo() {
  cmbSelCategory->clear();
  // A store without categories leaves both the combo and the all entry out, and FilterIndex then
  // reports no filter.
  if (!destStorage.FirstCategory()) return;
  QStringList names;
  while (const auto name = destStorage.NextCategory()) names << *name;
  // The all entry is appended last; FilterIndex and ApplyLanguage rely on that position.
  names << Str(12);
  cmbSelCategory->addItems(names);
  // A refill always starts on the all entry, so a previous choice is dropped.
  cmbSelCategory->setCurrentIndex(cmbSelCategory->count() - 1);
}

void TDestPage::FillSubCategoryCombo(int category) {
  cmbSelSubCategory->clear();
  // A category without sub-categories leaves the combo empty, which FilterIndex reads as no
  // filter.
  if (!destStorage.FirstSubCategory(category)) return;
  QStringList names;
  while (const auto name = destStorage.NextSubCategory(category)) names << *name;
  names << Str(12);
  cmbSelSubCategory->addItems(names);
  cmbSelSubCategory->setCurrentIndex(cmbSelSubCategory->count() - 1);
}

void TDestPage::FillDestList() {
  Find_Cond cond;
  // The combo row is passed as the category index, so with category row 2 chosen only items with
  // Category 2 match.
  if (const int c = FilterIndex(cmbSelCategory); c >= 0) {
    cond.Flags |= fcCategory;
    cond.Category = c;
  }
  // The sub-category filter stands on its own flag and is checked independently of the category
  // flag.
  if (const int s = FilterIndex(cmbSelSubCategory); s >= 0) {
    cond.Flags |= fcSubCategory;
    cond.SubCategory = s;
  }
  // A search counts only while its toggle is down and its field has text; either one alone filters
  // nothing.
  if (btnDestSearch->isChecked() && !edtTitleSearch->text().isEmpty()) {
    cond.Flags |= fcTitle;
    cond.TitleText = edtTitleSearch->text();
  }
  if (btnInfoSearch->isChecked() && !edtInfoSearch->text().isEmpty()) {
    cond.Flags |= fcInfo;
    cond.InfoText = edtInfoSearch->text();
  }
  std::vector<DestItem*> rows;
  // With no match the model is refilled with an empty list, which clears the table.
  if (destStorage.FindFirst(dlActive, cond)) {
    // The whole active list is the upper bound of the matches, so the vector never grows while
    // collecting.
    rows.reserve(destStorage.Items(dlActive).size());
    while (DestItem* d = destStorage.FindNext(dlActive)) rows.push_back(d);
  }
  destModel->Refill(std::move(rows));
}

// --- filter events -----------------------------------------------------------------------------

void TDestPage::cmbSelCategoryChange() {
  // The sub-category combo is rebuilt for the new category and reset to its all entry before the
  // list is filled, so the list never filters by a sub-category row of the old category.
  FillSubCategoryCombo(cmbSelCategory->currentIndex());
  FillDestList();
}

void TDestPage::cmbSelSubCategoryChange() { FillDestList(); }

void TDestPage::edtTitleSearchChange() {
  // Typing while the toggle is up changes nothing in the list.
  if (btnDestSearch->isChecked()) FillDestList();
}

void TDestPage::edtInfoSearchChange() {
  if (btnInfoSearch->isChecked()) FillDestList();
}

void TDestPage::btnDestSearchClick() {
  // Toggling with an empty field leaves the list as it is, since FillDestList would ignore that
  // search anyway.
  if (!edtTitleSearch->text().isEmpty()) FillDestList();
}

void TDestPage::btnInfoSearchClick() {
  if (!edtInfoSearch->text().isEmpty()) FillDestList();
}

// --- files -------------------------------------------------------------------------------------

void TDestPage::bgDestFile_OpenClick() {
  auto& ui = UiServices::Get();
  frame_.SetStatusText(1, Str(0));
  UiServices::FileDialog dialog;
  dialog.filter = Str(137);
  dialog.folder = pathManager->GetDataDir();
  const std::optional<QString> path = ui.OpenFileName(dialog);
  if (!path) return;
  // Lets the closed dialog repaint away before the busy load starts.
  QCoreApplication::processEvents();

  // The file is read whole into a store of its own first, so a file that
  // fails leaves the user's destinations as they were.
  DestStorage loaded;
  // The file object writes into the temporary store, never into destStorage.
  std::unique_ptr<FileBase> file = FileFor(*path, loaded);
  if (!file) {
    // A name with neither known extension is refused before anything is asked or read.
    ui.MessageBox(Str(131), Str(113), Icon::Error);
    return;
  }
  // Only a store that the load empties loses anything: with no destination
  // the file's categories join those held, unless it is a device file.
  const bool replaces = IsKorviFile(*path) || !destStorage.Items(dlActive).empty();
  unsaved::RunCommand(replaces ? unsaved::Command::OpenDestinations : unsaved::Command::AddDestinationsFile, [&] {
    bool ok = false;
    {
      BusyCursor busy;
      // A pipe or a device would block the read or never end it.
      ok = QFileInfo(*path).isFile() && file->Load(*path) == 1;
      if (ok && IsKorviFile(*path)) {
        // The device file is a whole device database: it brings its own
        // categories in place of ours.
        destStorage.ReplaceWith(loaded);
      } else if (ok) {
        // A store with destinations is emptied first, so the result is the file alone; an empty
        // store keeps its categories and gains the file's.
        if (!destStorage.Items(dlActive).empty()) destStorage.ClearAll();
        destStorage.MergeFrom(loaded);
      }
    }
    // What was read is shown, but a file with records left out is no clean load.
    const std::size_t leftOut = ok ? file->LeftOut() : 0;
    if (ok) {
      frame_.SetStatusText(2, Str(leftOut > 0 ? 168 : 167));
    } else {
      // The loader's reason, where it has one, under the general text.
      const QString why = file->Error();
      // Panel 2 gets the same text as for a load with records left out.
      frame_.SetStatusText(2, Str(168));
      ui.MessageBox(why.isEmpty() ? Str(129) : Str(129) + QLatin1Char('\n') + why, Str(113), Icon::Error);
    }
    // The loader is released before the lists are rebuilt.
    file.reset();
    // The filters are rebuilt because the load may add or remove categories, and both go back to
    // their all entries.
    FillCategoryCombo();
    FillSubCategoryCombo(0);
    FillDestList();
    // A file that failed left the destinations as they were, and so the title.
    if (ok) frame_.SetTitleFile(*path);
    // The map is redrawn from the store after any outcome.
    frame_.RefreshMap(0.0, 0.0);
    // Shown after the list and map are updated, so the user sees the loaded data behind the
    // warning.
    if (leftOut > 0) ui.MessageBox(*path + QLatin1Char('\n') + DestLeftOutText(leftOut), Str(0), Icon::Warning);
    // Loaded is returned only when the file was read; any failure reports Other.
    return ok ? unsaved::Holds::Loaded : unsaved::Holds::Other;
  });
}

void TDestPage::bgDestFile_SaveClick() {
  auto& ui = UiServices::Get();
  frame_.SetStatusText(1, Str(0));
  UiServices::FileDialog dialog;
  dialog.filter = Str(137);
  // The dialog wants the suffix without its leading dot.
  dialog.defaultSuffix = zavFileExtension.mid(1);
  dialog.folder = pathManager->GetDataDir();
  const std::optional<QString> path = ui.SaveFileName(dialog);
  // A cancelled dialog sets the same panel 2 text as a failure.
  if (!path) {
    frame_.SetStatusText(2, Str(168));
    return;
  }
  // Saving writes straight from destStorage, without a copy.
  std::unique_ptr<FileBase> file = FileFor(*path, destStorage);
  if (!file) {
    frame_.SetStatusText(2, Str(168));
    ui.MessageBox(Str(131), Str(114), Icon::Error);
    return;
  }
  // The writers leave the old file as it was. A store that does not fit the
  // format has the writer's reason; a file that could not be written the system's.
  if (!WriteOrReport(frame_, Str(114), *path, [&] { return file->Save(*path) == 1; }, [&] { return file->Error(); }))
    return;
  // What the file cannot hold is still unsaved work.
  const DestFileGaps& gaps = file->Gaps();
  // A save with any gap leaves the store marked as unsaved, though the title and status show the
  // file as written.
  if (!gaps.Any()) destStorage.MarkSaved();
  frame_.SetStatusText(2, Str(167));
  frame_.SetTitleFile(*path);
  // The gaps warning comes after the status and title so the save itself reads as done.
  if (gaps.Any()) ui.MessageBox(DestFileGapsText(gaps), Str(114), Icon::Warning);
}

// --- table -------------------------------------------------------------------------------------

bool TDestPage::AddDestinationAt(double& latitude, double& longitude, QString& title) {
  // The global pointer and the unique_ptr name the same editor; the unique_ptr deletes it on every
  // return from this method.
  FormDestEditor = new TFormDestEditor(TFormDestEditor::modeAdd, latitude, longitude,
                                       frame_.FrameWindow(), frame_.ilTab.Icon(0));
  std::unique_ptr<TFormDestEditor> editor(FormDestEditor);
  if (UiServices::Get().ExecDialog(*editor) != QDialog::Accepted) return false;
  // Latitude and longitude are in-out: they carry the starting position in and the edited position
  // back.
  latitude = editor->Latitude;
  longitude = editor->Longitude;
  // The map page gets the title as stored: the new destination is the last.
  const DestItemList& items = destStorage.Items(dlActive);
  // Reads the title from the last stored destination, which the editor's accept has just added;
  // with an empty list it falls back to the field's text.
  title = items.empty() ? editor->edtTitle->text() : items.at(items.size() - 1)->Title;
  return true;
}

void TDestPage::bgDestTable_AddClick() {
  auto& ui = UiServices::Get();
  // The limit counts the filtered rows shown, compared against 100.
  if (RowCount() >= 100) {
    ui.MessageBox(Str(136), Str(115), Icon::Information);
    return;
  }
  // A destination needs a category to be filed under, so the editor is not opened without one.
  if (!destStorage.FirstCategory()) {
    ui.MessageBox(Str(128), Str(127), Icon::Error);
    return;
  }
  double lat = 0, lng = 0;
  QString title;
  if (!AddDestinationAt(lat, lng, title)) return;
  // The new point is drawn on the map directly before the list is refilled.
  frame_.ExecScript(AddPointScript(lat, lng, title));
  FillDestList();
}

// Returns false on cancel, leaving the map and list untouched.
bool TDestPage::EditDestination(DestItem* item) {
  FormDestEditor = new TFormDestEditor(TFormDestEditor::modeModify, item, frame_.FrameWindow(),
                                       frame_.ilTab.Icon(0));
  std::unique_ptr<TFormDestEditor> editor(FormDestEditor);
  if (UiServices::Get().ExecDialog(*editor) != QDialog::Accepted) return false;
  // The map is redrawn because the edit may have moved the point or renamed it.
  frame_.RefreshMap(0.0, 0.0);
  FillDestList();
  return true;
}

void TDestPage::bgDestTable_ModifyClick() {
  auto& ui = UiServices::Get();
  const std::vector<DestItem*> selected = SelectedDestinations();
  // Both counts must be one: a single selected row in a stale model gives zero destinations and is
  // refused as well.
  if (SelectedRowCount() != 1 || selected.size() != 1) {
    ui.MessageBox(Str(130), Str(115), Icon::Error);
    return;
  }
  if (!destStorage.FirstCategory()) {
    ui.MessageBox(Str(128), Str(115), Icon::Error);
    return;
  }
  // The editor works on the pointer from a current model, since At returned it.
  EditDestination(selected.front());
}

void TDestPage::lvDestDblClick() {
  const std::vector<DestItem*> selected = SelectedDestinations();
  // With several rows selected the first one in selection order is edited.
  if (selected.empty()) return;
  if (!destStorage.FirstCategory()) {
    UiServices::Get().MessageBox(Str(128), Str(127), Icon::Information);
    return;
  }
  EditDestination(selected.front());
}

void TDestPage::bgDestTable_DeleteClick() {
  // Selected rows of a store changed since the last refill stand for nothing
  // any more; the refill clears them all the same.
  const std::vector<int> rows = SelectedRows(*lvDest->selectionModel());
  if (!rows.empty()) {
    // A stale model gives no destinations, so nothing is deleted, but the list is still refilled.
    destStorage.DeleteItems(dlActive, SelectedDestinations());
    FillDestList();
    // The old row numbers decide which row becomes current in the refilled list.
    SetCurrentAfterDelete(*lvDest, rows);
  }
  // The map is redrawn even when no row was selected.
  frame_.RefreshMap(0.0, 0.0);
}

void TDestPage::bgDestTableItems3Click() {
  // RunCommand asks about unsaved work first; a refusal skips the whole lambda.
  unsaved::RunCommand(unsaved::Command::DeleteAllDestinations, [this] {
    destStorage.ClearAll();
    // The filters must not offer categories that are gone.
    FillCategoryCombo();
    FillSubCategoryCombo(0);
    FillDestList();
    frame_.RefreshMap(0.0, 0.0);
    // Other is returned because the store now holds no loaded file.
    return unsaved::Holds::Other;
  });
}

void TDestPage::lvDestSelectItem() {
  // A multiple selection does not move the map.
  if (SelectedRowCount() != 1) return;
  const std::vector<DestItem*> selected = SelectedDestinations();
  if (selected.size() != 1) return;
  // The map page holds the whole store: it knows a destination by its place
  // there, not by its row in the filtered list.
  const int index = destStorage.IndexOf(dlActive, selected.front());
  // An item no longer in the active list gives a negative index and sends no script.
  if (index >= 0) frame_.ExecScript(QStringLiteral("dst_jumpToPoint(%1)").arg(index));
}

void TDestPage::btnEditCatClick() {
  FormCatEditor =
      new TFormCatEditor(frame_.FrameWindow(), frame_.ilButton.Icon(4), frame_.ilButton.Icon(5));
  std::unique_ptr<TFormCatEditor> editor(FormCatEditor);
  // A cancelled editor leaves both filters and the list as they were.
  if (UiServices::Get().ExecDialog(*editor) != QDialog::Accepted) return;
  FillCategoryCombo();
  // Sub-categories of category 0 are listed, since the category filter has just been reset.
  FillSubCategoryCombo(0);
  // The filters are back on "all": the list follows them.
  FillDestList();
}

// --- selection and keys ------------------------------------------------------------------------

int TDestPage::SelectedRowCount() const { return static_cast<int>(SelectedRows(*lvDest->selectionModel()).size()); }

std::vector<DestItem*> TDestPage::SelectedDestinations() const {
  const std::vector<int> rows = SelectedRows(*lvDest->selectionModel());
  std::vector<DestItem*> out;
  out.reserve(rows.size());
  // Rows the model refuses are skipped, so the result can be shorter than the row count, or empty
  // once the store has changed.
  for (int row : rows)
    if (DestItem* d = destModel->At(row)) out.push_back(d);
  return out;
}

bool TDestPage::eventFilter(QObject* watched, QEvent* event) {
  // Only Delete pressed in the table is taken; the event is consumed so the view does not handle
  // it too.
  if (watched == lvDest && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    bgDestTable_DeleteClick();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}
