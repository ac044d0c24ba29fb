/*
 * A dialog that adds a destination at given coordinates or changes an existing DestItem, depending
 * on Mode. Both constructors go through Build, which lays out the fields and calls FormCreate.
 * FormCreate fills the category combos from destStorage's walk, so a combo index is the store's
 * index. The action button runs Validate, then ModifyDestination or AddDestination, and accepts
 * only on success; Close rejects.
 */
#include "Frmdesteditor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>

#include "Coordinateedit.h"
#include "Deststorage.h"
#include "Textfmt.h"
#include "Uibuild.h"
#include "Uiservices.h"
#include "Unsaved.h"

using namespace uibuild;

TFormDestEditor* FormDestEditor = nullptr;

namespace {

// Every error is shown in a box captioned with string 115; the int overload looks its text up by
// number.
void ShowError(const QString& text) { UiServices::Get().MessageBox(text, Str(115), UiServices::Icon::Error); }
void ShowError(int text) { ShowError(Str(text)); }

}  // namespace

// For adding: the coordinates given here fill the latitude and longitude fields.
TFormDestEditor::TFormDestEditor(int mode, double latitude, double longitude, QWidget* owner,
                                 const QIcon& icon)
    : QDialog(owner), Latitude(latitude), Longitude(longitude), Mode(mode) {
  Build(icon);
}

// For modifying: FormCreate fills the fields from the item. Validate sets Latitude and Longitude
// before they are stored.
TFormDestEditor::TFormDestEditor(int mode, DestItem* item, QWidget* owner, const QIcon& icon)
    : QDialog(owner), Mode(mode), Item(item) {
  Build(icon);
}

TFormDestEditor::~TFormDestEditor() {
  if (FormDestEditor == this) FormDestEditor = nullptr;
}

void TFormDestEditor::Build(const QIcon& icon) {
  setObjectName(QStringLiteral("FormDestEditor"));
  uibuild::DialogFrame(this);
  setWindowIcon(icon);
  // The captions come from the table (ApplyCaptions, FormCreate).
  lblTitle = Label(this, "lblTitle", QString());
  lblCat = Label(this, "lblCat", QString());
  lblSubCat = Label(this, "lblSubCat", QString());
  lblInfo = Label(this, "lblInfo", QString());
  lblLat = Label(this, "lblLat", QString());
  lblLng = Label(this, "lblLng", QString());
  edtTitle = Edit(this, "edtTitle");
  cmbCategory = DropDownList(this, "cmbCategory");
  cmbSubCategory = DropDownList(this, "cmbSubCategory");
  edtInfo = Edit(this, "edtInfo");
  edtLat = Edit(this, "edtLat");
  edtLon = Edit(this, "edtLon");
  btnAct = Button(this, "btnAct", QString());
  btnClose = Button(this, "btnClose", QString());
  // Enter in a field does not press OK; Escape cancels (QDialog's own key).
  uibuild::NoDefaultButton(this);

  auto* grid = new QGridLayout;
  const std::pair<QLabel*, QWidget*> rows[] = {{lblTitle, edtTitle}, {lblCat, cmbCategory},
                                               {lblSubCat, cmbSubCategory}, {lblInfo, edtInfo},
                                               {lblLat, edtLat}, {lblLng, edtLon}};
  int r = 0;
  // Each pair takes one grid row, label in column 0 and input in column 1; r runs from 0 to 5.
  for (const auto& [label, input] : rows) {
    grid->addWidget(label, r, 0);
    grid->addWidget(input, r++, 1);
  }
  grid->setColumnMinimumWidth(1, 240);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(btnAct);
  buttons->addWidget(btnClose);
  buttons->addStretch(1);
  auto* page = new QHBoxLayout(this);
  page->addLayout(grid, 1);
  page->addLayout(buttons);
  setTabOrder(edtTitle, cmbCategory);
  setTabOrder(cmbCategory, cmbSubCategory);
  setTabOrder(cmbSubCategory, edtInfo);
  setTabOrder(edtInfo, edtLat);
  setTabOrder(edtLat, edtLon);
  setTabOrder(edtLon, btnAct);
  setTabOrder(btnAct, btnClose);

  connect(cmbCategory, &QComboBox::activated, this, &TFormDestEditor::cmbCategoryChange);
  connect(btnAct, &QPushButton::clicked, this, &TFormDestEditor::btnActClick);
  connect(btnClose, &QPushButton::clicked, this, &TFormDestEditor::btnCloseClick);
  FormCreate();
  unsaved::WatchInput(*this);
}

void TFormDestEditor::FormCreate() {
  ApplyCaptions();
  FillCategoryCombo();
  // Loading needs both modeModify and an item; otherwise the form opens in add style.
  if (Mode == modeModify && Item) {
    btnAct->setText(Str(157));
    edtTitle->setText(Item->Title);
    // An index past the combo's entries selects nothing (-1); for example, Category 5 with 3
    // categories leaves no category chosen, which Validate then refuses.
    cmbCategory->setCurrentIndex(Item->Category < cmbCategory->count() ? Item->Category : -1);
    // The sub-categories are filled for the item's own category before its sub-category index is
    // checked against them.
    FillSubCategoryCombo(Item->Category);
    cmbSubCategory->setCurrentIndex(Item->SubCategory < cmbSubCategory->count() ? Item->SubCategory
                                                                                  : -1);
    edtInfo->setText(Item->Info);
    edtLat->setText(textfmt::FloatToQStr(Item->Latitude));
    edtLon->setText(textfmt::FloatToQStr(Item->Longitude));
  } else {
    btnAct->setText(Str(156));
    // Shows the sub-categories of the first category, which FillCategoryCombo selects.
    FillSubCategoryCombo(0);
    edtLat->setText(textfmt::FloatToQStr(Latitude));
    edtLon->setText(textfmt::FloatToQStr(Longitude));
  }
  btnClose->setText(Str(158));
}

void TFormDestEditor::ApplyCaptions() {
  setWindowTitle(Str(144));
  lblCat->setText(Str(8));
  lblSubCat->setText(Str(9));
  lblTitle->setText(Str(10));
  lblInfo->setText(Str(11));
  lblLat->setText(Str(15));
  lblLng->setText(Str(16));
}

bool TFormDestEditor::FillCategoryCombo() {
  cmbCategory->clear();
  if (!destStorage.FirstCategory()) return false;
  while (const auto name = destStorage.NextCategory()) cmbCategory->addItem(*name);
  // A new destination starts under the first category. With no categories the combo stays empty
  // and false is returned.
  cmbCategory->setCurrentIndex(0);
  return true;
}

void TFormDestEditor::FillSubCategoryCombo(int category) {
  cmbSubCategory->clear();
  if (!destStorage.FirstSubCategory(category)) return;
  while (const auto name = destStorage.NextSubCategory(category)) cmbSubCategory->addItem(*name);
  cmbSubCategory->setCurrentIndex(0);
}

// Connected to activated, which fires on a user's pick but not on setCurrentIndex from code, so
// loading an item keeps its sub-category.
void TFormDestEditor::cmbCategoryChange() { FillSubCategoryCombo(cmbCategory->currentIndex()); }

void TFormDestEditor::btnActClick() {
  if (!Validate()) return;
  // When the store refuses the title the dialog stays open, so the user can change it.
  const bool done = Mode == modeModify ? ModifyDestination() : AddDestination();
  if (done) accept();
}

bool TFormDestEditor::Validate() {
  // Title and both coordinates must be filled in; info may stay empty.
  if (edtTitle->text().isEmpty() || edtLat->text().isEmpty() || edtLon->text().isEmpty()) {
    ShowError(123);
    return false;
  }
  double lat = 0, lon = 0;
  if (!ReadCoordinateEdits(edtLat, edtLon, lat, lon)) return false;
  // A destination must be filed under a sub-category, or no file would hold
  // it. Tested after the numbers, so a bad number is named whatever the category.
  if (cmbCategory->currentIndex() < 0 || cmbSubCategory->currentIndex() < 0) {
    ShowError(tr("The category \"%1\" has no sub-category. Add one with the category editor first.")
                  .arg(cmbCategory->currentText()));
    return false;
  }
  // Stored only after every check passes, so a failed check leaves the old values.
  Latitude = lat;
  Longitude = lon;
  return true;
}

bool TFormDestEditor::TitleTaken(const QString& title) const {
  QString cut = title;
  // Looked up as cut, so a longer title whose first MAX_TITLE_LEN characters match an active title
  // counts as taken.
  CutToLength(cut, MAX_TITLE_LEN);
  const DestItem* found = destStorage.FindItem(dlActive, cut);
  // The item being edited may keep its own title: finding it is no clash.
  return found && found != Item;
}

bool TFormDestEditor::AddDestination() {
  auto item = std::make_unique<DestItem>(edtTitle->text(), cmbCategory->currentIndex(),
                                         cmbSubCategory->currentIndex(), edtInfo->text(), Latitude,
                                         Longitude);
  // Only drDuplicateTitle counts as a refusal; any other result closes the dialog.
  if (destStorage.AddItem(dlActive, item) == drDuplicateTitle) {
    ShowError(120);
    return false;  // `item` goes with the refusal
  }
  return true;
}

bool TFormDestEditor::ModifyDestination() {
  if (Mode != modeModify || !Item) return false;
  // Titles stay the store's keys.
  if (TitleTaken(edtTitle->text())) {
    ShowError(120);
    return false;
  }
  // The item is changed in place only after the title check passes, so a clash leaves it
  // untouched.
  Item->SetTitle(edtTitle->text());
  Item->Category = cmbCategory->currentIndex();
  Item->SubCategory = cmbSubCategory->currentIndex();
  Item->SetInfo(edtInfo->text());
  Item->Latitude = Latitude;
  Item->Longitude = Longitude;
  return true;
}

// Nothing is written before the action button, so Close leaves the store as it was.
void TFormDestEditor::btnCloseClick() { reject(); }
