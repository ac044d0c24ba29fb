/*
 * Edits one route point's title, position and turn in a dialog that the caller runs and then reads
 * through Latitude, Longitude, Turn and GetTitle. Both constructors build the widgets through
 * FormCreate, which also records the given position and the texts shown for it. The constructor
 * for an existing point then sets the turn and the title. OK checks the title and coordinates, and
 * keeps the exact given position for a coordinate whose text is unchanged. It then asks the
 * optional Accept callback and only after that accepts.
 */
#include "Frmrouteeditor.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "Coordinateedit.h"
#include "Mainframe.h"
#include "Routestorage.h"
#include "Textfmt.h"
#include "Uibuild.h"
#include "Unsaved.h"

using uibuild::Str;

// Starts null; nothing in this file sets it.
TFormRouteEditor* FormRouteEditor = nullptr;

namespace {

// One combo row for each turn value from 0 to ttSharpRight, so a row number is the turn value.
constexpr int kTurnCount = ttSharpRight + 1;

}  // namespace

TFormRouteEditor::TFormRouteEditor(TMainFrame& frame, double latitude, double longitude)
    : QDialog(frame.FrameWindow()), Latitude(latitude), Longitude(longitude) {
  FormCreate(frame);
}

TFormRouteEditor::TFormRouteEditor(TMainFrame& frame, const RouteWpt& point)
    : QDialog(frame.FrameWindow()), Latitude(point.Latitude), Longitude(point.Longitude) {
  FormCreate(frame);
  // Set after FormCreate, which fills the turn list and selects row 0.
  cbbTurn->setCurrentIndex(TurnOrNone(point.Turn));
  edtTitle->setText(point.Name);
}

void TFormRouteEditor::FormCreate(TMainFrame& frame) {
  setObjectName(QStringLiteral("FormRouteEditor"));
  uibuild::DialogFrame(this);
  setFixedSize(401, 156);
  setWindowIcon(frame.ilTab.Icon(2));
  setWindowTitle(Str(146));

  lblTitle = uibuild::Label(this, "lblTitle", Str(10));
  lblLat = uibuild::Label(this, "lblLat", Str(15));
  lblLng = uibuild::Label(this, "lblLng", Str(16));
  lblTurn = uibuild::Label(this, "lblTurn", Str(17));
  edtTitle = uibuild::Edit(this, "edtTitle");
  edtTitle->setMaxLength(RouteStorage::kMaxNameLength);
  edtLat = uibuild::Edit(this, "edtLat");
  edtLon = uibuild::Edit(this, "edtLon");
  // Example: a latitude whose shown text carries fewer digits than the double keeps the double's
  // full value when that text is left alone.
  givenLatitude_ = Latitude;
  givenLongitude_ = Longitude;
  shownLat_ = textfmt::FloatToQStr(Latitude);
  shownLon_ = textfmt::FloatToQStr(Longitude);
  edtLat->setText(shownLat_);
  edtLon->setText(shownLon_);
  cbbTurn = uibuild::DropDownList(this, "cbbTurn");
  // Rows show only the turn picture; the label is a single space.
  for (int t = 0; t < kTurnCount; ++t) cbbTurn->addItem(frame.ilTurn.Icon(t), QStringLiteral(" "));
  cbbTurn->setMaxVisibleItems(kTurnCount);
  cbbTurn->setCurrentIndex(0);
  btnOk = uibuild::Button(this, "btnOk", Str(159));
  btnCancel = uibuild::Button(this, "btnCancel", Str(160));
  btnOk->setDefault(true);

  auto* grid = new QGridLayout(this);
  grid->addWidget(lblTitle, 0, 0);
  grid->addWidget(edtTitle, 0, 1, 1, 3);
  grid->addWidget(lblLat, 1, 0);
  grid->addWidget(edtLat, 1, 1);
  grid->addWidget(lblLng, 1, 2);
  grid->addWidget(edtLon, 1, 3);
  grid->addWidget(lblTurn, 2, 0);
  grid->addWidget(cbbTurn, 2, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  grid->addLayout(buttons, 3, 0, 1, 4);

  connect(btnOk, &QPushButton::clicked, this, &TFormRouteEditor::btnOkClick);
  connect(btnCancel, &QPushButton::clicked, this, &TFormRouteEditor::btnCancelClick);
  unsaved::WatchInput(*this);
}

void TFormRouteEditor::btnOkClick() {
  // An empty title only moves the focus back; no message is shown.
  if (edtTitle->text().isEmpty()) {
    edtTitle->setFocus();
    return;
  }
  double lat = 0, lon = 0;
  // A coordinate that cannot be read leaves the dialog open and the public fields unchanged.
  if (!ReadCoordinateEdits(edtLat, edtLon, lat, lon)) return;
  // A coordinate left as shown keeps every digit it had, not only those its
  // text shows: an edit of the title alone moves nothing.
  Latitude = edtLat->text() == shownLat_ ? givenLatitude_ : lat;
  Longitude = edtLon->text() == shownLon_ ? givenLongitude_ : lon;
  // No selection counts as turn 0.
  Turn = cbbTurn->currentIndex() < 0 ? 0 : cbbTurn->currentIndex();
  if (Accept && !Accept(*this)) return;
  accept();
}
