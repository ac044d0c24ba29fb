/*
 * Edits one waypoint in a dialog: a read-only title, an icon chosen from the waypoint image list,
 * and latitude and longitude as text. The constructor builds the widgets, then the caller fills
 * them with SetPoi, which also resets the flags that record whether the user typed each
 * coordinate. The action button runs ValidateAndStore, which writes the input back into Title,
 * Icon, Latitude and Longitude only when every check passes. In add or modify mode the dialog then
 * closes with accept. Leaving a coordinate field turns a decimal comma into a point.
 */
#include "Frmpoieditor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Coordinateedit.h"
#include "Mainframe.h"
#include "Textfmt.h"
#include "Uibuild.h"
#include "Uiservices.h"
#include "Unsaved.h"

using uibuild::Str;

namespace {

// A decimal comma becomes a point; what the user typed stays counted as typed.
void UseDecimalPoint(QLineEdit* edit) {
  QString text = edit->text();
  if (!text.contains(QLatin1Char(','))) return;
  // QLineEdit::setText clears the modified flag, so the flag is read before the replace and
  // restored after it. setText emits no textEdited, so the typed flags stay as they were. Example:
  // "48,25" becomes "48.25".
  const bool typed = edit->isModified();
  edit->setText(text.replace(QLatin1Char(','), QLatin1Char('.')));
  edit->setModified(typed);
}

}  // namespace

TFormPoiEditor::TFormPoiEditor(int mode, double latitude, double longitude, TMainFrame& frame)
    : QDialog(frame.FrameWindow()),
      Latitude(latitude),
      Longitude(longitude),
      Mode(mode) {
  FormCreate(frame);
}

void TFormPoiEditor::FormCreate(TMainFrame& frame) {
  uibuild::DialogFrame(this);
  setObjectName(QStringLiteral("FormPoiEditor"));
  setWindowTitle(QStringLiteral("POI-Editor"));
  setWindowIcon(frame.ilTab.Icon(1));
  auto* grid = new QGridLayout(this);
  lblTitle = uibuild::Label(this, "lblTitle", Str(10));
  lblIcon = uibuild::Label(this, "lblIcon", QStringLiteral("Icon"));
  lblLat = uibuild::Label(this, "lblLat", Str(15));
  lblLng = uibuild::Label(this, "lblLng", Str(16));
  edtTitle = uibuild::Edit(this, "edtTitle", true);
  // The title is shown but cannot be edited here; ValidateAndStore still requires it to be
  // non-empty.
  edtTitle->setEnabled(false);
  edtTitle->setMinimumWidth(180);
  cmbIcons = uibuild::DropDownList(this, "cmbIcons");
  cmbIcons->setIconSize(QSize(16, 16));
  const int count = frame.ilWaypoint.Count();
  // The row number equals the icon number, which is what ValidateAndStore stores as Icon.
  for (int n = 0; n < count; ++n) cmbIcons->addItem(frame.ilWaypoint.Icon(n), QString::number(n));
  // An empty icon list still asks for one visible row.
  cmbIcons->setMaxVisibleItems(count > 0 ? count : 1);
  edtLat = uibuild::Edit(this, "edtLat");
  edtLon = uibuild::Edit(this, "edtLon");
  imgIcon = uibuild::Label(this, "imgIcon", QString());
  imgIcon->hide();
  btnAct = uibuild::Button(this, "btnAct", Str(156));
  btnAct->setDefault(true);
  btnClose = uibuild::Button(this, "btnClose", Str(158));
  grid->addWidget(lblTitle, 0, 0);
  grid->addWidget(edtTitle, 0, 1);
  grid->addWidget(lblIcon, 1, 0);
  grid->addWidget(cmbIcons, 1, 1);
  grid->addWidget(lblLat, 2, 0);
  grid->addWidget(edtLat, 2, 1);
  grid->addWidget(lblLng, 3, 0);
  grid->addWidget(edtLon, 3, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnAct);
  buttons->addWidget(btnClose);
  grid->addLayout(buttons, 4, 0, 1, 2);
  // The dialog takes the layout's size and cannot be resized.
  grid->setSizeConstraint(QLayout::SetFixedSize);

  connect(btnAct, &QPushButton::clicked, this, &TFormPoiEditor::btnActClick);
  connect(btnClose, &QPushButton::clicked, this, &TFormPoiEditor::btnCloseClick);
  connect(edtLat, &QLineEdit::editingFinished, this, &TFormPoiEditor::edtLatExit);
  connect(edtLon, &QLineEdit::editingFinished, this, &TFormPoiEditor::edtLonExit);
  // textEdited fires for user input but not for setText, so the texts SetPoi writes never count as
  // typed.
  connect(edtLat, &QLineEdit::textEdited, this, [this] { latTyped_ = true; });
  connect(edtLon, &QLineEdit::textEdited, this, [this] { lonTyped_ = true; });
  unsaved::WatchInput(*this);
}

void TFormPoiEditor::SetPoi(const std::string& title, int icon, double latitude, double longitude) {
  Title = title;
  Icon = icon;
  Latitude = latitude;
  Longitude = longitude;
  // The table's add opens at 0, 0: no position yet.
  noPosition_ = Mode == kAdd && latitude == 0.0 && longitude == 0.0;
  // Reset for each new point, since the texts set below are not user input.
  latTyped_ = lonTyped_ = false;
  btnAct->setText(Str(Mode == kAdd ? 156 : 157));
  edtTitle->setText(QString::fromStdString(title));
  edtLat->setText(textfmt::FloatToQStr(latitude));
  edtLon->setText(textfmt::FloatToQStr(longitude));
  // A new point starts on icon 0, whatever icon was passed.
  cmbIcons->setCurrentIndex(Mode == kAdd ? 0 : icon);
}

void TFormPoiEditor::edtLatExit() { UseDecimalPoint(edtLat); }
void TFormPoiEditor::edtLonExit() { UseDecimalPoint(edtLon); }

bool TFormPoiEditor::ValidateAndStore() {
  const QString title = edtTitle->text();
  const QString lat = edtLat->text(), lon = edtLon->text();
  // The "0" that the table's add shows stands for no input yet; a "0" the
  // user typed, or the one of a waypoint on the equator or the prime
  // meridian, is a coordinate.
  auto untouched = [this](const QString& text, bool typed) {
    return noPosition_ && !typed && text == QLatin1String("0");
  };
  // Example: the dialog opens for add at 0, 0, and the user types "48.2" as latitude but leaves
  // longitude at "0". The longitude counts as untouched and the error is shown; typing "0" there
  // again makes it a coordinate.
  if (title.isEmpty() || lat.isEmpty() || lon.isEmpty() || untouched(lat, latTyped_) || untouched(lon, lonTyped_)) {
    UiServices::Get().MessageBox(Str(123), Str(115), UiServices::Icon::Error);
    return false;
  }
  double la = 0, lo = 0;
  // On failure nothing has been stored yet, so the public fields still hold what SetPoi gave.
  if (!ReadCoordinateEdits(edtLat, edtLon, la, lo)) return false;
  Latitude = la;
  Longitude = lo;
  Icon = cmbIcons->currentIndex();
  Title = title.toStdString();
  return true;
}

void TFormPoiEditor::btnActClick() {
  // The check has told the user why it failed.
  if (!ValidateAndStore()) return;
  // In any other mode the input is stored but the dialog stays open.
  if (Mode == kAdd || Mode == kModify) accept();
}

void TFormPoiEditor::btnCloseClick() { reject(); }
