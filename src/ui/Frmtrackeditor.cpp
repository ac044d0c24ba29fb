/*
 * Edits a track's title and colour in a dialog. The track stores colours as 0x00BBGGRR, so two
 * helpers convert between that and QColor for the colour picker and the swatch frame. The working
 * colour lives in color_; ShowColor displays it and btnSelectClick changes it. On OK the title and
 * colour are written into the track. Without a track the dialog keeps its built-in English texts
 * and OK writes nothing.
 */
#include "Frmtrackeditor.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Trackstorage.h"
#include "Uibuild.h"
#include "Uiservices.h"
#include "Unsaved.h"

using uibuild::Str;

QColor TrackColorToQColor(std::uint32_t bgr) {
  // Example: 0x0000FF gives red 255, green 0, blue 0.
  return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

std::uint32_t QColorToTrackColor(const QColor& c) {
  // The inverse of TrackColorToQColor; alpha is dropped and the top byte stays 0.
  return std::uint32_t(c.red()) | (std::uint32_t(c.green()) << 8) | (std::uint32_t(c.blue()) << 16);
}

TFormTrackEditor::TFormTrackEditor(TTrackList* track, const QIcon& icon, QWidget* owner)
    : QDialog(owner),
      track_(track) {
  uibuild::DialogFrame(this);
  setObjectName(QStringLiteral("FormTrackEditor"));
  setWindowTitle(QStringLiteral("Track Editor"));
  lblTitle = uibuild::Label(this, "lblTitle", QStringLiteral("Title"));
  lblColor = uibuild::Label(this, "lblColor", QStringLiteral("Color"));
  edtTitle = uibuild::Edit(this, "edtTitle");
  ShapeColor = new QFrame(this);
  ShapeColor->setObjectName(QStringLiteral("ShapeColor"));
  ShapeColor->setFrameShape(QFrame::Box);
  ShapeColor->setFixedSize(40, 20);
  ShapeColor->setAutoFillBackground(true);
  btnSelect = uibuild::Button(this, "btnSelect", QStringLiteral("..."));
  btnSelect->setFixedWidth(30);
  btnOk = uibuild::Button(this, "btnOk", QStringLiteral("OK"));
  btnOk->setDefault(true);
  btnCancel = uibuild::Button(this, "btnCancel", QStringLiteral("Cancel"));

  auto* grid = new QGridLayout(this);
  grid->addWidget(lblTitle, 0, 0);
  grid->addWidget(edtTitle, 0, 1, 1, 2);
  grid->addWidget(lblColor, 1, 0);
  grid->addWidget(ShapeColor, 1, 1);
  grid->addWidget(btnSelect, 1, 2, Qt::AlignLeft);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  grid->addLayout(buttons, 2, 0, 1, 3);

  connect(btnSelect, &QPushButton::clicked, this, &TFormTrackEditor::btnSelectClick);
  connect(btnOk, &QPushButton::clicked, this, &TFormTrackEditor::btnOkClick);
  connect(btnCancel, &QPushButton::clicked, this, &TFormTrackEditor::btnCancelClick);

  if (track_) {
    edtTitle->setMaxLength(TTrackList::kMaxNameLength);
    // Room for a whole title: digits are among the widest characters of a
    // title, and the default one is a date and time.
    edtTitle->setMinimumWidth(
        edtTitle->fontMetrics().horizontalAdvance(QString(TTrackList::kMaxNameLength, QLatin1Char('0'))) + 16);
    edtTitle->setText(track_->Name());
    // The top byte is cleared so the value matches what the picker returns; picking the track's
    // own colour is then not seen as a change.
    color_ = track_->Color & 0xFFFFFF;
    if (!icon.isNull()) setWindowIcon(icon);
    setWindowTitle(Str(147));
    lblTitle->setText(Str(10));
    lblColor->setText(Str(28));
    btnOk->setText(Str(159));
    btnCancel->setText(Str(160));
  }
  ShowColor();
  unsaved::WatchInput(*this);
}

// Places the dialog's top-left corner at those coordinates.
void TFormTrackEditor::SetupDialog(int left, int top) { move(left, top); }

void TFormTrackEditor::ShowColor() {
  QPalette p = ShapeColor->palette();
  // With auto-fill on, the frame's Window colour is its fill, so the swatch shows color_.
  p.setColor(QPalette::Window, TrackColorToQColor(color_));
  ShapeColor->setPalette(p);
}

void TFormTrackEditor::btnSelectClick() {
  const std::optional<QColor> c = UiServices::Get().PickColour(TrackColorToQColor(color_));
  // An empty result or an invalid colour leaves everything as it was.
  if (!c || !c->isValid()) return;
  const std::uint32_t chosen = QColorToTrackColor(*c);
  // Only a different colour counts as unsaved input.
  if (chosen != color_) unsaved::MarkInput(*this);
  color_ = chosen;
  ShowColor();
}

void TFormTrackEditor::btnOkClick() {
  if (edtTitle->text().isEmpty()) {
    edtTitle->setFocus();
    return;
  }
  // The track changes only on OK with a non-empty title; Cancel leaves it as it was.
  if (track_) {
    track_->SetName(edtTitle->text());
    track_->Color = color_;
  }
  accept();
}

void TFormTrackEditor::btnCancelClick() { reject(); }
