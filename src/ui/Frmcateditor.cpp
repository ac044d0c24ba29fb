/*
 * A dialog that adds and renames the categories and sub-categories of destStorage. Each of its two
 * columns holds a list, a name edit and Add / Rename buttons. After each change the list is
 * refilled from the store, so a row's position is the store's index. SelectedCategory, set by
 * picking a single row in the category list, decides which sub-categories the right column shows
 * and edits. The destructor clears the global FormCatEditor only while it points at this dialog.
 */
#include "Frmcateditor.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include <iterator>

#include "Deststorage.h"
#include "Uibuild.h"
#include "Unsaved.h"

using namespace uibuild;

TFormCatEditor* FormCatEditor = nullptr;

namespace {

// The index of the one selected row, or -1 when none or several are.
int SingleSelectedRow(QTreeWidget* list) {
  const QList<QTreeWidgetItem*> selected = list->selectedItems();
  // The lists hold only top-level items, so indexOfTopLevelItem is the row; with two rows selected
  // the result is -1.
  return selected.size() == 1 ? list->indexOfTopLevelItem(selected.front()) : -1;
}

// A list, its edit and its add / rename buttons, one above the other.
QWidget* Column(QWidget* parent, QTreeWidget* list, QLineEdit* edit, TButtonGroup* buttons) {
  auto* w = new QWidget(parent);
  auto* col = new QVBoxLayout(w);
  col->setContentsMargins(0, 0, 0, 0);
  col->addWidget(list, 1);
  col->addWidget(edit);
  col->addWidget(buttons);
  return w;
}

}  // namespace

TFormCatEditor::TFormCatEditor(QWidget* owner, const QIcon& addIcon, const QIcon& renameIcon)
    : QDialog(owner) {
  uibuild::DialogFrame(this, uibuild::Frame::SizeableDialog);
  setObjectName(QStringLiteral("FormCatEditor"));
  setWindowTitle(QStringLiteral("Category editor"));
  lvMainCat = ListView(this, "lvMainCat", {QStringLiteral("Category")}, {-1}, false);
  lvSubCat = ListView(this, "lvSubCat", {QStringLiteral("Subcategory")}, {-1}, false);
  edtMainCat = Edit(this, "edtMainCat");
  edtSubCat = Edit(this, "edtSubCat");
  bgMainCat = new TButtonGroup({QStringLiteral("Add"), QStringLiteral("Rename")}, this);
  bgMainCat->setObjectName(QStringLiteral("bgMainCat"));
  bgSubCat = new TButtonGroup({QStringLiteral("Add"), QStringLiteral("Rename")}, this);
  bgSubCat->setObjectName(QStringLiteral("bgSubCat"));
  // In both groups item 0 is Add and item 1 is Rename, which is the index the click handlers below
  // test.
  for (TButtonGroup* g : {bgMainCat, bgSubCat}) {
    SetPicture(g->Item(0), addIcon);
    SetPicture(g->Item(1), renameIcon);
  }
  btnClose = Button(this, "btnClose", QStringLiteral("Close"));
  // Return in a name field must not close the editor and lose the name.
  uibuild::NoDefaultButton(this);
  // Tab goes down one column, then the other: a list, its name, its buttons.
  QWidget* order[] = {lvMainCat, edtMainCat, bgMainCat->Item(0), bgMainCat->Item(1),
                      lvSubCat,  edtSubCat,  bgSubCat->Item(0),  bgSubCat->Item(1), btnClose};
  // Each widget is chained to the one before it, so the loop starts at 1 and the Tab order runs
  // from lvMainCat down to btnClose.
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  auto* page = new QVBoxLayout(this);
  auto* panels = new QHBoxLayout;
  panels->addWidget(Column(this, lvMainCat, edtMainCat, bgMainCat));
  panels->addWidget(Column(this, lvSubCat, edtSubCat, bgSubCat));
  page->addLayout(panels, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(btnClose);
  page->addLayout(bottom);
  resize(460, 340);

  connect(lvMainCat, &QTreeWidget::itemSelectionChanged, this, &TFormCatEditor::lvMainCatSelectItem);
  // ItemClicked passes the button's index: 0 runs Add, and any other index runs Rename.
  connect(bgMainCat, &TButtonGroup::ItemClicked, this,
          [this](int i) { i == 0 ? bgMainCatItems0Click() : bgMainCatItems1Click(); });
  connect(bgSubCat, &TButtonGroup::ItemClicked, this,
          [this](int i) { i == 0 ? bgSubCatItems0Click() : bgSubCatItems1Click(); });
  connect(btnClose, &QPushButton::clicked, this, &TFormCatEditor::btnCloseClick);
  // Runs after all widgets and connections exist; ApplyCaptions replaces the English texts set
  // above with table strings.
  FormCreate();
  unsaved::WatchInput(*this);
}

TFormCatEditor::~TFormCatEditor() {
  // Destroying some other editor leaves the global pointing at the one that is open.
  if (FormCatEditor == this) FormCatEditor = nullptr;
}

void TFormCatEditor::FormCreate() {
  ApplyCaptions();
  FillMainList();
  FillSubList(SelectedCategory);
}

void TFormCatEditor::ApplyCaptions() {
  setWindowTitle(Str(145));
  lvMainCat->headerItem()->setText(0, Str(8));
  lvSubCat->headerItem()->setText(0, Str(9));
  for (TButtonGroup* g : {bgMainCat, bgSubCat}) {
    g->Item(0)->setToolTip(Str(103));
    g->Item(1)->setToolTip(Str(104));
  }
  btnClose->setText(Str(158));
}

void TFormCatEditor::FillMainList() {
  lvMainCat->clear();
  // FirstCategory starts the store's walk, and when it fails the list stays empty. Each
  // NextCategory gives one name until it gives none, so the rows follow the store's order.
  if (!destStorage.FirstCategory()) return;
  while (const auto name = destStorage.NextCategory())
    lvMainCat->addTopLevelItem(new QTreeWidgetItem(QStringList{*name}));
}

void TFormCatEditor::FillSubList(int category) {
  lvSubCat->clear();
  // The same walk, over the sub-categories of `category` only.
  if (!destStorage.FirstSubCategory(category)) return;
  while (const auto name = destStorage.NextSubCategory(category))
    lvSubCat->addTopLevelItem(new QTreeWidgetItem(QStringList{*name}));
}

void TFormCatEditor::lvMainCatSelectItem() {
  // Rows stand for categories by position, so two rows of one name stay two
  // categories. A deselection keeps the last category.
  const int row = SingleSelectedRow(lvMainCat);
  if (row < 0) return;
  SelectedCategory = row;
  FillSubList(SelectedCategory);
}

void TFormCatEditor::bgMainCatItems0Click() {
  // An empty name is ignored; any other name is passed as typed, with no duplicate check here.
  if (!edtMainCat->text().isEmpty()) {
    destStorage.AddCategory(edtMainCat->text());
    // Clearing the list drops the selection, but SelectedCategory keeps its value, so the right
    // column still shows that category.
    FillMainList();
    edtMainCat->setModified(false);  // the store holds it now
  }
  // Focus returns to the edit, ready for the next name.
  edtMainCat->setFocus();
}

void TFormCatEditor::bgMainCatItems1Click() {
  // Rename acts on the selected row, not on SelectedCategory. An empty name is not refused here.
  const int row = SingleSelectedRow(lvMainCat);
  if (row >= 0) {
    destStorage.RenameCategoryAt(row, edtMainCat->text());
    FillMainList();
    edtMainCat->setModified(false);
  }
  edtMainCat->setFocus();
}

void TFormCatEditor::bgSubCatItems0Click() {
  if (!edtSubCat->text().isEmpty()) {
    // The sub-category goes under SelectedCategory, the last single-selected row, even when that
    // row is no longer selected.
    destStorage.AddSubCategory(SelectedCategory, edtSubCat->text());
    FillSubList(SelectedCategory);
    edtSubCat->setModified(false);
  }
  edtSubCat->setFocus();
}

void TFormCatEditor::bgSubCatItems1Click() {
  const int row = SingleSelectedRow(lvSubCat);
  if (row >= 0) {
    // `row` is the sub-category's position within SelectedCategory, as FillSubList listed them.
    destStorage.RenameSubCategoryAt(SelectedCategory, row, edtSubCat->text());
    FillSubList(SelectedCategory);
    edtSubCat->setModified(false);
  }
  edtSubCat->setFocus();
}

// Each button writes the store at once, so closing has nothing left to apply.
void TFormCatEditor::btnCloseClick() { accept(); }
