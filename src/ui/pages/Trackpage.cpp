/*
 * Runs the page that lists the tracks held in trackStorage and shows one track's points, summary
 * and playback. FillTrackList rebuilds one checkable row per stored track, in store order, so a
 * row number is also the store index. The store reads the check marks through the query installed
 * by the constructor, and the destructor removes it. Selecting a row fills the point model and the
 * summary and sends script calls to the map. drawnTracks_ records which tracks MapPageWritten saw
 * checked, so a row can be turned into the map's line index. A timer steps the point table during
 * playback, and the file commands write the checked tracks or replace the store's tracks.
 */
#include "Trackpage.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "Apconfig.h"
#include "Busycursor.h"
#include "Filefailure.h"
#include "Folders.h"
#include "Frmgpximp.h"
#include "Frmtrackeditor.h"
#include "GPXDocument.h"
#include "Gpximport.h"
#include "Kml.h"
#include "Mainframe.h"
#include "NMEADocument.h"
#include "Pathmanager.h"
#include "Poistorage.h"
#include "Routestorage.h"
#include "Tempkml.h"
#include "Textfmt.h"
#include "Trackstorage.h"
#include "Uibuild.h"
#include "Uiservices.h"
#include "Unsaved.h"
#include "Utility.h"
#include "pages/Programpage.h"
#include "pages/Routepage.h"

using namespace uibuild;

namespace {

// Item data role holding the check state a track row had when last seen, so lvTrackItemChanged can
// tell a check change from a caption or colour change.
constexpr int kLastCheckRole = Qt::UserRole + 1;
// MIME type that IsGoogleEarthInstalled asks the desktop about.
constexpr const char* kKmlMimeType = "application/vnd.google-earth.kml+xml";
// The import window's caption, also that of the import's messages.
constexpr const char* kGpxImportCaption = "GPX Import";

// Colours of loaded tracks, in turn (0x00BBGGRR): blue, maroon, lime,
// purple, teal.
constexpr std::uint32_t kTrackColourCycle[] = {0xFF0000, 0x000080, 0x00FF00, 0x800080, 0x808000};

// Integer to text through textfmt, as Latin-1.
QString Num(long long v) { return QString::fromLatin1(textfmt::IntToStr(v)); }

// Pads to at least two digits, e.g. 7 gives "07"; longer numbers stay whole because rightJustified
// does not cut them.
QString Pad2(long long v) { return Num(v).rightJustified(2, QLatin1Char('0')); }

// The colour cell shows the track's colour also on a selected row.
class ColourCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The default paint runs first and may draw the selection highlight over the background. The
  // brush is then painted again inside a 2 px inset so the colour stays visible. A cell without a
  // brush keeps only the default paint.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    const QVariant colour = index.data(Qt::BackgroundRole);
    if (!colour.canConvert<QBrush>()) return;
    painter->fillRect(option.rect.adjusted(2, 2, -2, -2), colour.value<QBrush>());
  }
};

// "YYYY/MM/DD hh:mm:ss" of a UTC time in local time; empty for no time (0).
QString LocalStamp(double utc) {
  if (utc == 0) return {};
  // The UTC value is shifted to local time first, then split into its date and time fields.
  const textfmt::DateTimeParts p = textfmt::DecodeDateTime(ConvertUtcDateTimeToLocal(utc));
  // The year is padded to four digits, the other fields to two.
  return Num(p.year).rightJustified(4, QLatin1Char('0')) + QLatin1Char('/') + Pad2(p.month) +
         QLatin1Char('/') + Pad2(p.day) + QLatin1Char(' ') + Pad2(p.hour) + QLatin1Char(':') +
         Pad2(p.minute) + QLatin1Char(':') + Pad2(p.second);
}

}  // namespace

// The track's "Total Time": whole days and the time of day of the span,
// counted in whole seconds; "0" for no span.
QString TrackSpanText(double firstUtc, double lastUtc) {
  // The times are counted in days, as the factor 86400 shows. For example, a span of 1.5 gives
  // 129600 s and "1 Days 12:00:00".
  const double span = lastUtc - firstUtc;
  // Zero and negative spans give "0", and so does NaN, because NaN > 0 is false. An infinite span
  // gives "0" as well.
  if (!(span > 0) || !std::isfinite(span)) return QStringLiteral("0");
  // Rounded to the nearest second; a span under half a second rounds to 0 and is caught by the
  // next test.
  const long long total = std::llround(span * 86400.0);
  if (total <= 0) return QStringLiteral("0");
  // Worked example: 90061 s gives 90061/86400 = 1 day, 90061/3600 = 25 % 24 = 1 hour, 1501 % 60 =
  // 1 minute and 1 second, so "1 Days 01:01:01".
  return Num(total / 86400) + QStringLiteral(" Days ") + Pad2(total / 3600 % 24) + QLatin1Char(':') +
         Pad2(total / 60 % 60) + QLatin1Char(':') + Pad2(total % 60);
}

// "12.3456 KM" from a whole kilometre on, else "999.0000 M".
QString TrackDistanceText(double metres) {
  // A non-finite distance is shown as zero metres.
  if (!std::isfinite(metres)) metres = 0;
  // The kilometre form is chosen when the truncated kilometre count is not zero, i.e. from 1000 m
  // on (or -1000 m down). For example, 999.9 m gives 0.9999, which truncates to 0 and stays in
  // metres; 1500 m gives "1.5000 KM".
  if (std::trunc(metres / 1000.0) != 0)
    return QString::fromLatin1(textfmt::FormatFixed(metres / 1000.0, 4)) + QStringLiteral(" KM");
  return QString::fromLatin1(textfmt::FormatFixed(metres, 4)) + QStringLiteral(" M");
}

// Language text 135 with the count put in place of its "%d"; the rest of
// the text is taken as it stands.
QString ExportDoneText(const QString& text, int count) {
  // Only the first "%d" is replaced; a text without one comes back unchanged.
  QString out = text;
  const qsizetype at = out.indexOf(QLatin1String("%d"));
  if (at >= 0) out.replace(at, 2, Num(count));
  return out;
}

// Builds the page from top to bottom: the picture, a vertical splitter holding the track list
// above the point panel, the summary grid and the side groups of file, device and table buttons.
// It then wires every signal to its handler.
TTrackPage::TTrackPage(TMainFrame& frame, QWidget* parent) : QWidget(parent), frame_(frame) {
  setObjectName(QStringLiteral("pgTrack"));
  auto* page = new QVBoxLayout(this);
  imgTracks = Label(this, "imgTracks", QString());
  imgTracks->setFixedSize(16, 16);
  page->addWidget(imgTracks);

  Splitter2 = new QSplitter(Qt::Vertical, this);
  Splitter2->setObjectName(QStringLiteral("Splitter2"));
  lvTrack = ListView(Splitter2, "lvTrack", {QStringLiteral("Title"), QStringLiteral("Color")},
                     {200, 60}, true);
  Splitter2->addWidget(lvTrack);

  pnlTrackItems = new QWidget(Splitter2);
  pnlTrackItems->setObjectName(QStringLiteral("pnlTrackItems"));
  auto* items = new QVBoxLayout(pnlTrackItems);
  items->setContentsMargins(0, 0, 0, 0);
  pnlTrackItemsControl = new QWidget(pnlTrackItems);
  pnlTrackItemsControl->setObjectName(QStringLiteral("pnlTrackItemsControl"));
  auto* controls = new QHBoxLayout(pnlTrackItemsControl);
  controls->setContentsMargins(0, 0, 0, 0);
  spdTItemTop = ToolButton(pnlTrackItemsControl, "spdTItemTop");
  // The tag picks the first (0), middle (1) or last (2) point in pmnuTStartClick.
  spdTItemTop->setProperty("tag", 0);
  spdTItemCenter = ToolButton(pnlTrackItemsControl, "spdTItemCenter");
  spdTItemCenter->setProperty("tag", 1);
  spdTItemEnd = ToolButton(pnlTrackItemsControl, "spdTItemEnd");
  spdTItemEnd->setProperty("tag", 2);
  spdaddToRoute = ToolButton(pnlTrackItemsControl, "spdaddToRoute");
  spdAutoGeneratorTrk = ToolButton(pnlTrackItemsControl, "spdAutoGeneratorTrk");
  spdAutoGeneratorTrk->setText(QStringLiteral("*"));
  spdTrackPlay = ToolButton(pnlTrackItemsControl, "spdTrackPlay");
  spdTrackPlay->setText(QStringLiteral(">"));
  spdTrackStopp = ToolButton(pnlTrackItemsControl, "spdTrackStopp");
  spdTrackStopp->setText(QStringLiteral("[]"));
  // Play and stop swap places: spdTrackPlayClick shows stop, and StopPlayback shows play again.
  spdTrackStopp->setVisible(false);
  trbTrkSpeed = new QSlider(Qt::Horizontal, pnlTrackItemsControl);
  trbTrkSpeed->setObjectName(QStringLiteral("trbTrkSpeed"));
  // The slider's value is the playback timer interval in milliseconds, from 0 to 250;
  // trbTrkSpeedChange keeps the tooltip in step with it.
  trbTrkSpeed->setRange(0, 250);
  trbTrkSpeed->setTickInterval(50);
  trbTrkSpeed->setTickPosition(QSlider::TicksBelow);
  trbTrkSpeed->setToolTip(QStringLiteral("100 ms"));
  for (QWidget* w : std::initializer_list<QWidget*>{spdTItemTop, spdTItemCenter, spdTItemEnd,
                                                    spdaddToRoute, spdAutoGeneratorTrk,
                                                    spdTrackPlay, spdTrackStopp, trbTrkSpeed})
    controls->addWidget(w);
  items->addWidget(pnlTrackItemsControl);
  lvTrackItem = new QTableView(pnlTrackItems);
  lvTrackItem->setObjectName(QStringLiteral("lvTrackItem"));
  // The model reads the points straight from trackStorage and is owned by the table view.
  pointModel = new TTrackPointModel(trackStorage, lvTrackItem);
  lvTrackItem->setModel(pointModel);
  lvTrackItem->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvTrackItem->setSelectionMode(QAbstractItemView::SingleSelection);
  lvTrackItem->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvTrackItem->setShowGrid(false);
  lvTrackItem->setWordWrap(false);
  lvTrackItem->verticalHeader()->hide();
  // Fixed row heights: the view never measures a million rows.
  lvTrackItem->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Each row is one font line high plus 4 px.
  lvTrackItem->verticalHeader()->setDefaultSectionSize(lvTrackItem->fontMetrics().height() + 4);
  lvTrackItem->horizontalHeader()->setHighlightSections(false);
  lvTrackItem->horizontalHeader()->setStretchLastSection(false);
  lvTrackItem->setMinimumWidth(120);
  {
    // An array shorter than kColumns is zero-filled, so the sixth column and any further one get
    // width 0 and are hidden.
    const int widths[TTrackPointModel::kColumns] = {65, 65, 60, 70, 50, 0};
    for (int c = 0; c < TTrackPointModel::kColumns; ++c) {
      if (widths[c] == 0)
        lvTrackItem->setColumnHidden(c, true);
      else
        lvTrackItem->setColumnWidth(c, widths[c]);
    }
  }
  uibuild::KeepTitlesWhole(lvTrackItem->horizontalHeader());
  // The view measures the rows near those in view: rows scrolled to widen
  // the columns that are too narrow for them, once per burst of scrolling.
  auto* widen = new QTimer(this);
  // A single-shot timer with zero interval is restarted by each scroll step. A burst of
  // valueChanged signals therefore ends in a single FitColumns call once the event loop is free.
  widen->setSingleShot(true);
  widen->setInterval(0);
  connect(widen, &QTimer::timeout, this,
          [this] { FitColumns(lvTrackItem, lvTrackItem->horizontalHeader(), true); });
  connect(lvTrackItem->verticalScrollBar(), &QScrollBar::valueChanged, widen, qOverload<>(&QTimer::start));
  items->addWidget(lvTrackItem, 1);
  Splitter2->addWidget(pnlTrackItems);
  page->addWidget(Splitter2, 1);

  pmnuTrackItems = new QMenu(this);
  pmnuTrackItems->setObjectName(QStringLiteral("pmnuTrackItems"));
  pmnuTStart = MenuItem(pmnuTrackItems, "pmnuTStart", QStringLiteral("Start"));
  // The data carries the same 0/1/2 tags as the three buttons.
  pmnuTStart->setData(0);
  pmnuTMiddle = MenuItem(pmnuTrackItems, "pmnuTMiddle", QStringLiteral("Center"));
  pmnuTMiddle->setData(1);
  pmnuTEnd = MenuItem(pmnuTrackItems, "pmnuTEnd", QStringLiteral("End"));
  pmnuTEnd->setData(2);
  lvTrackItem->setContextMenuPolicy(Qt::CustomContextMenu);
  // The request position is in viewport coordinates, hence the mapping through the viewport.
  connect(lvTrackItem, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    pmnuTrackItems->popup(lvTrackItem->viewport()->mapToGlobal(p));
  });

  auto* sums = new QGridLayout;
  lblTrkStartTime = Label(this, "lblTrkStartTime", QStringLiteral("Start Time"));
  lblTrkEndTime = Label(this, "lblTrkEndTime", QStringLiteral("End Time"));
  lblTrkTotalTime = Label(this, "lblTrkTotalTime", QStringLiteral("Total Time"));
  lblTrkTotalDist = Label(this, "lblTrkTotalDist", QStringLiteral("Total Distance"));
  lblTrkTotalPoints = Label(this, "lblTrkTotalPoints", QStringLiteral("Total Points"));
  edtTrackStartTime = Edit(this, "edtTrackStartTime", true);
  edtTrackEndTime = Edit(this, "edtTrackEndTime", true);
  edtTrackTotalTime = Edit(this, "edtTrackTotalTime", true);
  edtTrackTotalDist = Edit(this, "edtTrackTotalDist", true);
  edtTrackTotalPoints = Edit(this, "edtTrackTotalPoints", true);
  QLabel* sumLabels[] = {lblTrkStartTime, lblTrkEndTime, lblTrkTotalTime, lblTrkTotalDist,
                         lblTrkTotalPoints};
  QLineEdit* sumEdits[] = {edtTrackStartTime, edtTrackEndTime, edtTrackTotalTime,
                           edtTrackTotalDist, edtTrackTotalPoints};
  // Five label and field pairs, one per grid row 0 to 4.
  for (int i = 0; i < 5; ++i) {
    sums->addWidget(sumLabels[i], i, 0);
    sums->addWidget(sumEdits[i], i, 1);
  }
  page->addLayout(sums);

  ToolBar3 = new QToolBar(this);
  ToolBar3->setObjectName(QStringLiteral("ToolBar3"));
  tbTrackFileOpen = PageTool(ToolBar3, "tbTrackFileOpen", QStringLiteral("Open"));
  tbTrackFileSave = PageTool(ToolBar3, "tbTrackFileSave", QStringLiteral("Save"));
  tbTrackFileKLM = PageTool(ToolBar3, "tbTrackFileKLM", QStringLiteral("KML"));
  tbTrackFileGPX = PageTool(ToolBar3, "tbTrackFileGPX", QStringLiteral("GPX"));
  tbTrackFileNME = PageTool(ToolBar3, "tbTrackFileNME", QStringLiteral("NMEA"));
  tbTrackDeviceDown = PageTool(ToolBar3, "tbTrackDeviceDown", QStringLiteral("Download"));
  tbTrackTableMod = PageTool(ToolBar3, "tbTrackTableMod", QStringLiteral("Modify"));
  tbTrackTableDel = PageTool(ToolBar3, "tbTrackTableDel", QStringLiteral("Delete"));
  tbTrackTableClear = PageTool(ToolBar3, "tbTrackTableClear", QStringLiteral("Clear"));
  pmnuKML = new QMenu(this);
  pmnuKML->setObjectName(QStringLiteral("pmnuKML"));
  mnuKML = MenuItem(pmnuKML, "mnuKML", QStringLiteral("Export"));
  mnuCallGE = MenuItem(pmnuKML, "mnuCallGE", QStringLiteral("Google Earth..."));
  pmnuGPX = new QMenu(this);
  pmnuGPX->setObjectName(QStringLiteral("pmnuGPX"));
  mnuGPXImport = MenuItem(pmnuGPX, "mnuGPXImport", QStringLiteral("Import"));
  mnuGPXExport = MenuItem(pmnuGPX, "mnuGPXExport", QStringLiteral("Export"));
  lblFile4 = Label(this, "lblFile4", QStringLiteral("File"));
  lblDevice4 = Label(this, "lblDevice4", QStringLiteral("Device"));
  lblTable4 = Label(this, "lblTable4", QStringLiteral("Table"));
  auto* side = new QHBoxLayout;
  side->addWidget(SideGroup(this, lblFile4,
                            {tbTrackFileOpen, tbTrackFileSave, tbTrackFileKLM, tbTrackFileGPX,
                             tbTrackFileNME}));
  side->addWidget(SideGroup(this, lblDevice4, {tbTrackDeviceDown}));
  side->addWidget(SideGroup(this, lblTable4, {tbTrackTableMod, tbTrackTableDel, tbTrackTableClear}));
  ToolBar3->hide();  // its buttons live in the side groups; the bar only names them
  page->addLayout(side);

  // The check box of a track row is the track selection of the whole program.
  trackStorage.SetRowCheckedQuery([this](std::size_t row) {
    // Row numbers match store indexes because FillTrackList adds one row per stored track in
    // order. A row past the list's end counts as unchecked.
    QTreeWidgetItem* item = row < std::size_t(lvTrack->topLevelItemCount())
                                ? lvTrack->topLevelItem(int(row))
                                : nullptr;
    return item && item->checkState(0) == Qt::Checked;
  });

  // Started by spdTrackPlayClick and stopped by StopPlayback; each timeout runs PlaybackStep.
  playTimer_ = new QTimer(this);
  playTimer_->setObjectName(QStringLiteral("tmTrackPlay"));
  connect(playTimer_, &QTimer::timeout, this, &TTrackPage::PlaybackStep);

  lvTrack->setItemDelegateForColumn(1, new ColourCellDelegate(lvTrack));
  lvTrack->header()->setSectionsClickable(true);
  lvTrack->header()->setContextMenuPolicy(Qt::CustomContextMenu);
  // A click on either header section checks every track, and a right-click on the header unchecks
  // every track.
  connect(lvTrack->header(), &QHeaderView::sectionClicked, this, [this] { CheckAll(true); });
  connect(lvTrack->header(), &QWidget::customContextMenuRequested, this, [this] { CheckAll(false); });
  connect(lvTrack, &QTreeWidget::itemChanged, this, &TTrackPage::lvTrackItemChanged);
  connect(lvTrack, &QTreeWidget::itemSelectionChanged, this, &TTrackPage::lvTrackSelectItem);
  connect(lvTrack, &QTreeWidget::itemDoubleClicked, this, [this] { lvTrackDblClick(); });
  // The colour cell opens the editor; the hand shows where.
  lvTrack->setMouseTracking(true);
  // After the press has selected the row, not inside it.
  connect(
      lvTrack, &QTreeWidget::itemPressed, this,
      [this](QTreeWidgetItem*, int column) {
        // Any press on the colour column opens the editor for the first selected row, the same as
        // a double click.
        if (column == 1) QMetaObject::invokeMethod(this, &TTrackPage::lvTrackDblClick, Qt::QueuedConnection);
      });
  connect(lvTrack, &QTreeWidget::itemEntered, this, [this](QTreeWidgetItem*, int column) {
    lvTrack->viewport()->setCursor(column == 1 ? Qt::PointingHandCursor : Qt::ArrowCursor);
  });
  // viewportEntered fires when the pointer is over the viewport but not over an item, so the arrow
  // comes back there.
  connect(lvTrack, &QTreeWidget::viewportEntered, this,
          [this] { lvTrack->viewport()->setCursor(Qt::ArrowCursor); });

  connect(lvTrackItem->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TTrackPage::lvTrackItemSelectItem);
  connect(lvTrackItem, &QTableView::doubleClicked, this, &TTrackPage::lvTrackItemDblClick);
  // Each button passes its tag, so buttons and menu items share one handler.
  for (QToolButton* b : {spdTItemTop, spdTItemCenter, spdTItemEnd})
    connect(b, &QToolButton::clicked, this, [this, b] { pmnuTStartClick(b->property("tag").toInt()); });
  for (QAction* a : {pmnuTStart, pmnuTMiddle, pmnuTEnd})
    connect(a, &QAction::triggered, this, [this, a] { pmnuTStartClick(a->data().toInt()); });
  connect(spdaddToRoute, &QToolButton::clicked, this, &TTrackPage::spdaddToRouteClick);
  connect(spdTrackPlay, &QToolButton::clicked, this, &TTrackPage::spdTrackPlayClick);
  connect(spdTrackStopp, &QToolButton::clicked, this, &TTrackPage::spdTrackStoppClick);
  connect(trbTrkSpeed, &QSlider::valueChanged, this, &TTrackPage::trbTrkSpeedChange);

  connect(tbTrackFileOpen, &QToolButton::clicked, this, &TTrackPage::bgTrackFile_OpenClick);
  connect(tbTrackFileSave, &QToolButton::clicked, this, &TTrackPage::bgTrackFile_SaveClick);
  connect(tbTrackFileNME, &QToolButton::clicked, this, &TTrackPage::bgTrackFile_NMEAClick);
  connect(tbTrackFileGPX, &QToolButton::clicked, this, &TTrackPage::bgTrackFile_GPXClick);
  connect(tbTrackFileKLM, &QToolButton::clicked, this, &TTrackPage::bgTrackFile_KMLClick);
  // Export is offered only while the list has rows; import always is.
  connect(pmnuGPX, &QMenu::aboutToShow, this, [this] { mnuGPXExport->setEnabled(RowCount() > 0); });
  connect(pmnuKML, &QMenu::aboutToShow, this, [this] {
    mnuKML->setEnabled(RowCount() > 0);
    mnuCallGE->setEnabled(RowCount() > 0);
  });
  connect(mnuGPXImport, &QAction::triggered, this, &TTrackPage::mnuGPXImportClick);
  connect(mnuGPXExport, &QAction::triggered, this, &TTrackPage::mnuGPXExportClick);
  // false writes a KML file; true hands a temporary file to the desktop viewer.
  connect(mnuKML, &QAction::triggered, this, [this] { ExportTracksKml(false); });
  connect(mnuCallGE, &QAction::triggered, this, [this] { ExportTracksKml(true); });
  // Modify runs the same editor path as a double click on a row.
  connect(tbTrackTableMod, &QToolButton::clicked, this, &TTrackPage::lvTrackDblClick);
  connect(tbTrackTableDel, &QToolButton::clicked, this, &TTrackPage::bgTrackTableItems1Click);
  connect(tbTrackTableClear, &QToolButton::clicked, this, &TTrackPage::bgTrackTableItems2Click);
}

void TTrackPage::AttachOptionControls(TProgramPage& program) {
  // The program page's check box shows or hides the point panel.
  connect(program.chkTrackItems, &QCheckBox::clicked, this, &TTrackPage::chkTrackItemsClick);
}

// Removes the query so the store no longer calls a lambda bound to this page after it is gone.
TTrackPage::~TTrackPage() { trackStorage.SetRowCheckedQuery(nullptr); }

void TTrackPage::ApplyLanguage() {
  lvTrack->headerItem()->setText(0, Str(10));
  lvTrack->headerItem()->setText(1, Str(28));
  lblTrkStartTime->setText(Str(23));
  lblTrkEndTime->setText(Str(24));
  lblTrkTotalTime->setText(Str(25));
  lblTrkTotalDist->setText(Str(26));
  lblTrkTotalPoints->setText(Str(27));
  tbTrackFileOpen->setToolTip(Str(99));
  tbTrackFileSave->setToolTip(Str(100));
  tbTrackFileKLM->setToolTip(Str(107));
  tbTrackFileGPX->setToolTip(Str(108));
  tbTrackFileNME->setToolTip(Str(109));
  tbTrackDeviceDown->setToolTip(Str(102));
  tbTrackTableMod->setToolTip(Str(104));
  tbTrackTableDel->setToolTip(Str(105));
  tbTrackTableClear->setToolTip(Str(106));
  // Only the five visible point columns get titles; the hidden sixth gets none.
  const int pointColumns[5] = {15, 16, 46, 45, 47};
  for (int c = 0; c < 5; ++c) pointModel->SetTitle(c, Str(pointColumns[c]));
  spdTItemTop->setToolTip(Str(30));
  pmnuTStart->setText(Str(30));
  spdTItemCenter->setToolTip(Str(31));
  pmnuTMiddle->setText(Str(31));
  spdTItemEnd->setToolTip(Str(32));
  pmnuTEnd->setText(Str(32));
  spdaddToRoute->setToolTip(Str(33));
  spdAutoGeneratorTrk->setToolTip(Str(34));
  spdTrackPlay->setToolTip(Str(35));
  spdTrackStopp->setToolTip(Str(36));
  lblFile4->setText(Str(96));
  lblDevice4->setText(Str(97));
  lblTable4->setText(Str(98));
  mnuKML->setText(Str(173));
  mnuGPXExport->setText(Str(173));
  mnuGPXImport->setText(Str(172));
}

void TTrackPage::SetPictures() {
  // The buttons take their pictures from the frame's menu image list.
  const TImageList& small = frame_.ilpmnu;
  struct {
    QToolButton* button;
    int image;
  } const pictures[] = {{spdTItemTop, 12},    {spdTItemCenter, 13},      {spdTItemEnd, 14},
                        {spdaddToRoute, 3},   {spdAutoGeneratorTrk, 15}, {spdTrackPlay, 16},
                        {spdTrackStopp, 17}};
  for (const auto& p : pictures) {
    const QIcon icon = small.Icon(p.image);
    p.button->setIcon(icon);
    // Without its picture a button shows its caption.
    p.button->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
  }
  // The page picture comes from the tab image list, entry 3.
  imgTracks->setPixmap(frame_.ilTab.Pixmap(3));
}

// ============================================================================
// the track list

QTreeWidgetItem* TTrackPage::NewRow(const TTrackList& track) const {
  // Each row starts unchecked with the same state recorded under kLastCheckRole, so only a real
  // change of the mark passes lvTrackItemChanged. The colour cell's background is the track's
  // colour.
  auto* item = new QTreeWidgetItem;
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setText(0, track.Name());
  item->setCheckState(0, Qt::Unchecked);
  item->setData(0, kLastCheckRole, int(Qt::Unchecked));
  item->setBackground(1, TrackColorToQColor(track.Color));
  return item;
}

void TTrackPage::FillTrackList(bool differentColours) {
  // Playback is stopped first because the rows it steps through are about to be rebuilt.
  StopPlayback();
  // The lines of the page on show no longer match the store.
  drawnTracks_.clear();
  {
    // Blocks itemChanged and selection signals while rows are cleared and added, so none of the
    // handlers run mid-rebuild.
    const QSignalBlocker block(lvTrack);
    lvTrack->clear();
    QList<QTreeWidgetItem*> rows;
    std::size_t cycle = 0;
    for (std::size_t i = 0; i < trackStorage.Count(); ++i) {
      TTrackList* track = trackStorage.At(i);
      // With differentColours the stored tracks themselves are recoloured, cycling the five
      // colours; e.g. the sixth track gets blue again.
      if (differentColours) track->Color = kTrackColourCycle[cycle++ % std::size(kTrackColourCycle)];
      rows << NewRow(*track);
    }
    lvTrack->addTopLevelItems(rows);
  }
  ClearSummary();
  // Shows the last track's points; with no rows this passes -1 and the point model is cleared.
  FillTrackPoints(RowCount() - 1);
}

// Refreshes names and colours in place without rebuilding rows, so checks and selection stay. The
// loop stops at the first row that has no stored track.
void TTrackPage::UpdateTrackCaptions() {
  for (int i = 0; i < RowCount(); ++i) {
    const TTrackList* track = trackStorage.At(std::size_t(i));
    if (!track) break;
    QTreeWidgetItem* item = lvTrack->topLevelItem(i);
    item->setText(0, track->Name());
    item->setBackground(1, TrackColorToQColor(track->Color));
  }
}

bool TTrackPage::RowChecked(int row) const {
  // topLevelItem gives null for a row out of range, which counts as unchecked.
  QTreeWidgetItem* item = lvTrack->topLevelItem(row);
  return item && item->checkState(0) == Qt::Checked;
}

void TTrackPage::SetRowChecked(int row, bool checked) {
  // setCheckState emits itemChanged, which reaches lvTrackItemChanged.
  if (QTreeWidgetItem* item = lvTrack->topLevelItem(row))
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void TTrackPage::SelectRow(int row) {
  QTreeWidgetItem* item = lvTrack->topLevelItem(row);
  if (!item) return;
  // The old selection is cleared so that exactly one row ends up selected, which SelectedRow
  // requires.
  lvTrack->clearSelection();
  lvTrack->setCurrentItem(item);
  item->setSelected(true);
  lvTrack->scrollToItem(item);
}

int TTrackPage::SelectedRow() const {
  const QList<QTreeWidgetItem*> selected = lvTrack->selectedItems();
  // -1 unless exactly one row is selected.
  return selected.size() == 1 ? lvTrack->indexOfTopLevelItem(selected.front()) : -1;
}

// With TrkImpMode every row is checked; otherwise only the last. bulkCheck_ keeps each change from
// refreshing the map, and callers refresh once afterwards. Selecting the last row then runs
// lvTrackSelectItem.
void TTrackPage::ApplyTrackAutoSelect() {
  const int n = RowCount();
  bulkCheck_ = true;
  for (int i = 0; i < n; ++i) SetRowChecked(i, apConfig->TrkImpMode || i == n - 1);
  bulkCheck_ = false;
  if (n > 0) SelectRow(n - 1);
}

// The map is refreshed once after all rows change, and only outside a list refill while ShiftHeld
// reports true.
void TTrackPage::CheckAll(bool checked) {
  bulkCheck_ = true;
  for (int i = 0; i < RowCount(); ++i) SetRowChecked(i, checked);
  bulkCheck_ = false;
  if (!frame_.ListRefilling && UiServices::Get().ShiftHeld()) frame_.RefreshMap(0.0, 0.0);
}

void TTrackPage::lvTrackItemChanged(QTreeWidgetItem* item, int column) {
  if (column != 0) return;
  // itemChanged also reports new captions and colours.
  const int state = int(item->checkState(0));
  // setText on column 0 also emits itemChanged; comparing with the recorded state drops such
  // calls. Column 1 colour changes were already dropped by the column test.
  if (item->data(0, kLastCheckRole).toInt() == state) return;
  item->setData(0, kLastCheckRole, state);
  // Changes made by ApplyTrackAutoSelect or CheckAll set bulkCheck_ and are skipped here.
  if (!bulkCheck_ && !frame_.ListRefilling && UiServices::Get().ShiftHeld()) frame_.RefreshMap(0.0, 0.0);
}

// Records the tracks checked at this moment, in store order. A track's position in this list is
// its line index on the map page, which GetTrackLineIndex looks up by pointer.
void TTrackPage::MapPageWritten() {
  drawnTracks_.clear();
  for (std::size_t i = 0; i < trackStorage.Count(); ++i)
    if (trackStorage.IsRowChecked(i)) drawnTracks_.push_back(trackStorage.At(i));
}

int TTrackPage::GetTrackLineIndex(int row) {
  const TTrackList* track = row >= 0 ? trackStorage.At(std::size_t(row)) : nullptr;
  if (!track) return -1;
  const auto it = std::find(drawnTracks_.begin(), drawnTracks_.end(), track);
  return it == drawnTracks_.end() ? -1 : int(it - drawnTracks_.begin());
}

void TTrackPage::ClearSummary() {
  for (QLineEdit* e : {edtTrackStartTime, edtTrackEndTime, edtTrackTotalTime, edtTrackTotalDist,
                       edtTrackTotalPoints})
    e->clear();
}

void TTrackPage::ShowSummary(int row) {
  // A row with no stored track, including -1, clears the summary.
  const TTrackList* track = trackStorage.At(std::size_t(row));
  if (!track) {
    ClearSummary();
    return;
  }
  const auto& points = track->Points();
  // A track without points shows empty times, "0" points and "0" total time; its distance still
  // comes from track->Distance.
  edtTrackStartTime->setText(points.empty() ? QString() : LocalStamp(points.front().Time));
  edtTrackEndTime->setText(points.empty() ? QString() : LocalStamp(points.back().Time));
  edtTrackTotalPoints->setText(Num(static_cast<long long>(points.size())));
  edtTrackTotalTime->setText(points.empty() ? QStringLiteral("0")
                                            : TrackSpanText(points.front().Time, points.back().Time));
  edtTrackTotalDist->setText(TrackDistanceText(track->Distance));
}

void TTrackPage::lvTrackSelectItem() {
  const int row = SelectedRow();
  if (row < 0) return;
  // The points are refilled only when the model shows another track, or the same track at another
  // store row. That keeps the table, scroll and playback state when the same row is reselected.
  if (pointModel->Track() != trackStorage.At(std::size_t(row)) || pointModel->StoreRow() != row)
    FillTrackPoints(row);
  ShowSummary(row);
  const int line = GetTrackLineIndex(row);
  // The map jumps only when this track was drawn when the map page was last written.
  if (line >= 0) frame_.ExecScript(QStringLiteral("trk_jumpToPoint(") + Num(line) + QLatin1Char(')'));
}

// Unlike SelectedRow this also answers when several rows are selected.
int TTrackPage::FirstSelectedRow() const {
  for (int i = 0; i < RowCount(); ++i)
    if (lvTrack->topLevelItem(i)->isSelected()) return i;
  return -1;
}

void TTrackPage::lvTrackDblClick() {
  // With several rows selected the first one is edited.
  const int row = FirstSelectedRow();
  TTrackList* track = row >= 0 ? trackStorage.At(std::size_t(row)) : nullptr;
  if (!track) return;
  bool accepted = false;
  {
    // The busy cursor lasts while the editor is built and shown, and ends before the map is
    // updated.
    BusyCursor busy;
    TFormTrackEditor editor(track, frame_.ilTab.Icon(3), frame_.FrameWindow());
    // The dialog is placed 60 px right of the frame's left edge and 25 px above the pointer.
    editor.SetupDialog(frame_.FrameWindow()->x() + 60, QCursor::pos().y() - 25);
    accepted = UiServices::Get().ExecDialog(editor) == QDialog::Accepted;
  }
  if (!accepted) return;
  const int line = GetTrackLineIndex(row);
  if (line >= 0) {
    const std::uint32_t c = track->Color;
    // The stored colour is 0x00BBGGRR; swapping the outer bytes gives 0xRRGGBB. For example,
    // maroon 0x000080 becomes 0x800000, sent as "#800000".
    const std::uint32_t rgb = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    // Upper-case hex padded to six digits, so blue 0xFF0000 becomes 0x0000FF, sent as "#0000FF".
    frame_.ExecScript(QStringLiteral("trk_changeColor(") + Num(line) + QStringLiteral(",'#") +
                      QString::number(rgb, 16).toUpper().rightJustified(6, QLatin1Char('0')) +
                      QStringLiteral("')"));
  }
  // The row's caption and colour are refreshed even when the track is not drawn on the map.
  UpdateTrackCaptions();
}

void TTrackPage::bgTrackTableItems1Click() {
  const std::vector<int> rows = SelectedRows(*lvTrack->selectionModel());
  if (rows.empty()) return;
  // Whether the shown track is among those deleted is found before deleting, while the pointers
  // can still be compared with the store's.
  const TTrackList* shown = pointModel->Track();
  bool shownGone = false;
  for (int row : rows)
    if (trackStorage.At(std::size_t(row)) == shown) shownGone = true;
  // The merge below walks rows alongside the old items, so it needs rows ascending and without
  // repeats.
  trackStorage.DeleteTracksAt(rows);
  {
    // All rows out and those that stay back in, with their check marks: one
    // row taken from amid the list costs the whole list.
    const QSignalBlocker block(lvTrack);
    // takeChildren removes every row at once; the rows kept are added back as they are, check
    // marks and kLastCheckRole included.
    const QList<QTreeWidgetItem*> items = lvTrack->invisibleRootItem()->takeChildren();
    QList<QTreeWidgetItem*> kept;
    auto gone = rows.begin();
    for (int i = 0; i < items.size(); ++i) {
      if (gone != rows.end() && *gone == i) {
        ++gone;
        // Removed rows are deleted here, since takeChildren hands ownership back.
        delete items[i];
      } else {
        kept << items[i];
      }
    }
    lvTrack->addTopLevelItems(kept);
  }
  SetCurrentAfterDelete(*lvTrack, rows);
  // The drawn lines no longer match the store; the map refresh at the end rewrites them.
  drawnTracks_.clear();
  // The points are cleared also when the model showed no track.
  if (shownGone || !shown) {
    StopPlayback();
    pointModel->Clear();
    ClearSummary();
  } else {
    for (std::size_t i = 0; i < trackStorage.Count(); ++i)
      if (trackStorage.At(i) == shown) pointModel->MoveTo(int(i));
  }
  frame_.RefreshMap(0.0, 0.0);
}

void TTrackPage::bgTrackTableItems2Click() {
  unsaved::RunCommand(unsaved::Command::ClearTracks, [this] {
    // The store is emptied before the list is rebuilt, so FillTrackList makes no rows and clears
    // the points and summary.
    trackStorage.Clear();
    FillTrackList(false);
    frame_.RefreshMap(0.0, 0.0);
    return unsaved::Holds::Other;
  });
}

// ============================================================================
// the point list

void TTrackPage::FillTrackPoints(int row) {
  // Playback is stopped and the last shown point forgotten, because the row numbers change with
  // the track.
  StopPlayback();
  lastShownPoint_ = -1;
  // A hidden point panel gets no points; chkTrackItemsClick fills them when the panel is shown
  // again.
  if (row < 0 || pnlTrackItems->isHidden()) {
    pointModel->Clear();
    return;
  }
  pointModel->SetTrack(row);
  // Another track's points start at the top, not where the last list was.
  lvTrackItem->scrollToTop();
  FitColumns(lvTrackItem, lvTrackItem->horizontalHeader());
}

int TTrackPage::SelectedPointRow() const {
  // -1 unless exactly one point row is selected.
  const QModelIndexList rows = lvTrackItem->selectionModel()->selectedRows();
  return rows.size() == 1 ? rows.front().row() : -1;
}

void TTrackPage::SelectPointRow(int row) {
  // Row numbers outside the model are ignored.
  if (row < 0 || row >= PointRowCount()) return;
  const QModelIndex index = pointModel->index(row, 0);
  // ClearAndSelect with Rows selects the whole row and emits selectionChanged, so
  // lvTrackItemSelectItem moves the map marker.
  lvTrackItem->selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  lvTrackItem->scrollTo(index);
}

void TTrackPage::lvTrackItemSelectItem() {
  const int row = SelectedPointRow();
  const TTrackList* track = pointModel->Track();
  // Besides needing one selected row, the row must lie within the track's points, because the
  // model and the track can differ.
  if (row < 0 || !track || std::size_t(row) >= track->Count()) return;
  const sFile_TrkEntry& p = track->Points()[std::size_t(row)];
  // The third argument passes the CenterPSel option to the map script.
  frame_.ExecScript(QStringLiteral("trk_createMarker(") + textfmt::FloatToQStr(p.Latitude) + QLatin1Char(',') +
                    textfmt::FloatToQStr(p.Longitude) + QLatin1Char(',') +
                    (apConfig->CenterPSel ? QStringLiteral("true") : QStringLiteral("false")) +
                    QLatin1Char(')'));
}

void TTrackPage::pmnuTStartClick(int tag) {
  const int n = PointRowCount();
  if (n == 0) return;
  // For example, n = 5 gives row 2 for the middle; any tag other than 0 or 1 picks the last row.
  SelectPointRow(tag == 0 ? 0 : tag == 1 ? n / 2 : n - 1);
}

// A double click with Shift goes to the last point, otherwise to the first.
void TTrackPage::lvTrackItemDblClick() { pmnuTStartClick(UiServices::Get().ShiftHeld() ? 2 : 0); }

void TTrackPage::spdaddToRouteClick() {
  const int row = SelectedPointRow();
  const TTrackList* track = pointModel->Track();
  if (row < 0 || !track || std::size_t(row) >= track->Count()) return;
  const sFile_TrkEntry& p = track->Points()[std::size_t(row)];
  // The store's count before the add is the index that SetElevation is given for the new point.
  const int position = int(routeStorage.Count());
  int n = frame_.RoutePage().RowCount();
  RouteAddResult result;
  // The name is a running number, starting at the route page's row count, tried until it is not a
  // duplicate. For example, with 3 rows and "3" taken, "4" is tried next. Any result other than a
  // duplicate ends the loop, and only raAdded goes on.
  do {
    result = routeStorage.AddPoint(Num(n), p.Latitude, p.Longitude, 0, -1);
    ++n;
  } while (result == raDuplicateName);
  if (result != raAdded) return;
  // A non-finite altitude becomes 0. The rest is truncated toward zero and clamped to ±1e9, which
  // lies inside the int32 range, so the cast is defined.
  const double altitude = std::isfinite(p.Altitude) ? std::clamp(std::trunc(p.Altitude), -1e9, 1e9) : 0.0;
  routeStorage.SetElevation(position, std::int32_t(altitude));
  frame_.FillRouteList(true, false);
  frame_.ExecScript(QStringLiteral("rte_addPoint(") + textfmt::FloatToQStr(p.Latitude) + QLatin1Char(',') +
                    textfmt::FloatToQStr(p.Longitude) + QStringLiteral(",3,-1)"));
  TRoutePage& route = frame_.RoutePage();
  // The route page's last row is selected.
  route.SelectRow(route.RowCount() - 1);
}

// ============================================================================
// playback

void TTrackPage::spdTrackPlayClick() {
  const int n = PointRowCount();
  // Nothing happens without points or while playback already runs.
  if (n == 0 || playTimer_->isActive()) return;
  int start = SelectedPointRow();
  if (start < 0) {
    start = 0;
    SelectPointRow(0);
  }
  playRow_ = start;
  // The frame's flag is what PlaybackStep checks; clearing it anywhere stops playback at the next
  // step.
  frame_.PlaybackRunning = true;
  spdTrackPlay->hide();
  spdTrackStopp->show();
  spdTrackStopp->setEnabled(true);
  // The first step runs at once. A one-point track stops inside it, so the timer starts only if
  // playback still runs.
  PlaybackStep();
  if (frame_.PlaybackRunning) playTimer_->start(trbTrkSpeed->value());
}

void TTrackPage::PlaybackStep() {
  // Playback also stops when the model has lost its track or the rows run out.
  if (!frame_.PlaybackRunning || playRow_ >= PointRowCount() || !pointModel->Track()) {
    StopPlayback();
    return;
  }
  // The start row may be selected already; the marker still moves there.
  if (SelectedPointRow() == playRow_)
    lvTrackItemSelectItem();
  else
    SelectPointRow(playRow_);
  // PositionAtTop keeps the point being played at the table's top edge.
  lvTrackItem->scrollTo(pointModel->index(playRow_, 0), QAbstractItemView::PositionAtTop);
  lastShownPoint_ = playRow_;
  ++playRow_;
  // The track bar may have moved since the last step.
  if (playTimer_->isActive() && playTimer_->interval() != trbTrkSpeed->value())
    playTimer_->setInterval(trbTrkSpeed->value());
  // Stops right after the last row is shown, instead of waiting for another tick.
  if (playRow_ >= PointRowCount()) StopPlayback();
}

void TTrackPage::StopPlayback() {
  // A visible stop button also counts as running, which covers a stop that comes before the timer
  // has started. isVisibleTo checks relative to the page, so it holds while the page itself is
  // hidden.
  const bool wasRunning = playTimer_->isActive() || spdTrackStopp->isVisibleTo(this);
  playTimer_->stop();
  frame_.PlaybackRunning = false;
  // The flag and the timer are cleared on every call; the buttons and scroll are restored only
  // when playback was on.
  if (!wasRunning) return;
  spdTrackStopp->hide();
  spdTrackPlay->show();
  if (lastShownPoint_ >= 0 && lastShownPoint_ < PointRowCount())
    lvTrackItem->scrollTo(pointModel->index(lastShownPoint_, 0));
}

void TTrackPage::spdTrackStoppClick() { StopPlayback(); }

void TTrackPage::trbTrkSpeedChange() {
  trbTrkSpeed->setToolTip(Num(trbTrkSpeed->value()) + QStringLiteral(" ms"));
}

void TTrackPage::chkTrackItemsClick(bool checked) {
  // The option is stored in the configuration as well as applied.
  apConfig->ShowTrkPts = checked;
  pnlTrackItems->setVisible(checked);
  if (!checked) return;
  // Put the splitter's handle back between the lists.
  Splitter2->setSizes({Splitter2->height() / 2, Splitter2->height() / 2});
  // With no row selected, SelectedRow gives -1 and the point model is just cleared.
  if (trackStorage.Count() > 0 && PointRowCount() == 0) FillTrackPoints(SelectedRow());
}

// ============================================================================
// files

bool TTrackPage::NeedRows(bool checked, int captionNumber) {
  for (int i = 0; i < RowCount(); ++i)
    if (!checked || RowChecked(i)) return true;
  frame_.SetStatusText(2, Str(168));
  // Tracks that are there but unchecked are no empty list.
  const QString text = RowCount() == 0 ? Str(119) : tr("No track is checked, so nothing was written.");
  UiServices::Get().MessageBox(text, Str(captionNumber), UiServices::Icon::Error);
  return false;
}

void TTrackPage::ReportExported(int captionNumber, int count) {
  // Status text 167 is the one used throughout the page after a command succeeds.
  frame_.SetStatusText(2, Str(167));
  UiServices::Get().MessageBox(ExportDoneText(Str(135), count), Str(captionNumber),
                               UiServices::Icon::Information);
}

void TTrackPage::bgTrackFile_OpenClick() {
  frame_.SetStatusText(1, Str(3));
  UiServices::FileDialog d;
  d.filter = Str(140);
  // The dialog opens in the program's data folder.
  d.folder = pathManager->GetDataDir();
  const std::optional<QString> path = UiServices::Get().OpenFileName(d);
  if (!path) return;
  unsaved::RunCommand(unsaved::Command::OpenTracks, [&] {
    // Pending events are handled before the load blocks the event loop.
    QCoreApplication::processEvents();
    // The store takes the file's tracks only when it holds a complete one;
    // otherwise the tracks held stay, and the reason must not say any were read.
    const TTrackList* firstBefore = trackStorage.At(0);
    bool ok = false;
    {
      BusyCursor busy;
      ok = trackStorage.LoadFromFile(*path);
    }
    const bool replaced = trackStorage.At(0) != firstBefore;
    frame_.SetStatusText(2, Str(ok ? 167 : 168));
    // ListRefilling keeps check-mark changes during the refill from refreshing the map on their
    // own; the one refresh follows.
    frame_.ListRefilling = true;
    FillTrackList(false);
    ApplyTrackAutoSelect();
    frame_.ListRefilling = false;
    frame_.RefreshMap(0.0, 0.0);
    // The title names the file whose tracks are held now, all or some of them;
    // a file that gave none leaves the title to the tracks that stayed.
    if (ok || replaced) frame_.SetTitleFile(*path);
    if (ok) return unsaved::Holds::Loaded;
    const QFileInfo info(*path);
    // The first test that matches picks the reason: missing, not a file, unreadable, then cut
    // short or no track, according to whether tracks were replaced.
    const QString reason = !info.exists()        ? tr("The file does not exist.")
                           : !info.isFile()      ? tr("This is not a file.")
                           : !info.isReadable()  ? tr("The file cannot be read.")
                           : replaced ? tr("The file is cut short; the complete tracks before the cut were read.")
                                                  : tr("The file holds no complete track.");
    ReportFileFailure(frame_, Str(3), *path, reason);
    // A partly read file still counts as loaded, since its tracks replaced those held.
    return replaced ? unsaved::Holds::Loaded : unsaved::Holds::Other;
  });
}

void TTrackPage::bgTrackFile_SaveClick() {
  frame_.SetStatusText(1, Str(3));
  // The file takes the checked tracks only: with none checked there is nothing to save.
  if (!NeedRows(true)) return;
  const std::optional<QString> path = AskSavePath(140, "trk");
  if (!path) return;
  // 0: not created; below 0: a write failed.
  if (!WriteOrReport(frame_, Str(114), *path, [&] { return trackStorage.SaveToFile(*path) > 0; })) return;
  frame_.SetStatusText(2, Str(167));
  frame_.SetTitleFile(*path);
  // The file holds the checked tracks only: an unchecked one is gone after a
  // restart unless it is saved too.
  int saved = 0;
  // Counts the checked rows, which are the tracks that the file received.
  for (int i = 0; i < RowCount(); ++i) saved += RowChecked(i) ? 1 : 0;
  const int left = RowCount() - saved;
  // Plural forms come from tr's %n handling.
  QString text = tr("%n track(s) saved.", nullptr, saved);
  if (left > 0) text += QLatin1Char(' ') + tr("%n unchecked track(s) not saved.", nullptr, left);
  UiServices::Get().MessageBox(text, Str(114), UiServices::Icon::Information);
}

// Asks for a save path in the data folder with the given language filter. The suffix is the
// default one added when the typed name has none.
std::optional<QString> TTrackPage::AskSavePath(int filterNumber, const char* suffix) const {
  UiServices::FileDialog d;
  d.filter = Str(filterNumber);
  d.defaultSuffix = QString::fromLatin1(suffix);
  d.folder = pathManager->GetDataDir();
  return UiServices::Get().SaveFileName(d);
}

// Returns what write returns: the count exported, or a negative value when it failed. It stays 0
// if write never runs. Callers report success only for a count of 0 or more.
int TTrackPage::RunExport(int captionNumber, const QString& path, int (*write)(TTrackStorage&, const QString&)) {
  int count = 0;
  WriteOrReport(frame_, Str(captionNumber), path, [&] {
    count = write(trackStorage, path);
    return count >= 0;
  });
  return count;
}

void TTrackPage::bgTrackFile_NMEAClick() {
  frame_.SetStatusText(1, Str(3));
  // Called with its defaults, unlike the GPX and KML exports, which require checked tracks.
  if (!NeedRows()) return;
  const std::optional<QString> path = AskSavePath(143, "nmea");
  if (!path) return;
  const int count = RunExport(134, *path, ExportNmea);
  if (count >= 0) ReportExported(134, count);
}

void TTrackPage::bgTrackFile_GPXClick() {
  // The menu opens just below the button.
  pmnuGPX->popup(tbTrackFileGPX->mapToGlobal(QPoint(0, tbTrackFileGPX->height())));
}

void TTrackPage::bgTrackFile_KMLClick() {
  // Without a globe viewer the KML button skips the menu and writes a file straight away.
  if (!frame_.GlobeViewerPresent) {
    ExportTracksKml(false);
    return;
  }
  pmnuKML->popup(tbTrackFileKLM->mapToGlobal(QPoint(0, tbTrackFileKLM->height())));
}

void TTrackPage::mnuGPXImportClick() {
  frame_.SetStatusText(1, Str(3));
  UiServices::FileDialog d;
  // Unlike Open, this dialog is given no starting folder.
  d.filter = Str(142);
  const std::optional<QString> path = UiServices::Get().OpenFileName(d);
  if (!path) return;
  QCoreApplication::processEvents();
  ImportGpx(*path);
}

void TTrackPage::mnuGPXExportClick() {
  frame_.SetStatusText(1, Str(3));
  // The export writes the checked tracks only.
  if (!NeedRows(true, 133)) return;
  const std::optional<QString> path = AskSavePath(142, "gpx");
  if (!path) return;
  const int count = RunExport(133, *path, ExportGpx);
  if (count >= 0) ReportExported(133, count);
}

void TTrackPage::ExportTracksKml(bool toViewer) {
  frame_.SetStatusText(1, Str(3));
  // The export writes the checked tracks only.
  if (!NeedRows(true, 132)) return;
  if (!toViewer) {
    const std::optional<QString> path = AskSavePath(141, "kml");
    if (!path) return;
    const int count = RunExport(132, *path, ExportKml);
    if (count >= 0) ReportExported(132, count);
    return;
  }
  // An empty path means no temporary folder was found; the failure is reported against the base
  // folder.
  const QString path = TempKmlPath();
  if (path.isEmpty()) {
    ReportFileFailure(frame_, Str(132), TempBaseFolder(), tr("No safe temporary folder for the KML file."));
    return;
  }
  if (RunExport(132, path, ExportKml) < 0) return;
  // The desktop opens the file with whatever application handles it; a refusal is reported against
  // the file.
  if (!UiServices::Get().OpenFile(path)) {
    ReportFileFailure(frame_, Str(132), path, tr("The desktop could not open the file."));
    return;
  }
  frame_.SetStatusText(2, Str(167));
}

// True when the desktop has an application registered for the KML MIME type.
bool TTrackPage::IsGoogleEarthInstalled() {
  return UiServices::Get().HasApplicationFor(QString::fromLatin1(kKmlMimeType));
}

void TTrackPage::ImportGpx(const QString& fileName) {
  // A file dropped while an import runs waits for the user to drop it again.
  if (importing_) return;
  unsaved::RunCommand(unsaved::Command::ImportGpx, [&] {
    importing_ = true;
    frame_.SetStatusText(1, Str(3));
    bool ok = false;
    int waypointsAdded = 0;
    QString failure;
    bool cancelled = false;
    {
      // The progress form lives only in this block. The global GPXImpForm points to it meanwhile
      // and is reset before the form is destroyed.
      TGPXImpForm form(frame_.FrameWindow());
      GPXImpForm = &form;
      try {
        // Calls the free function ImportGpx, not this member. It fills trackStorage and poiStorage
        // and counts the waypoints it adds.
        ok = ::ImportGpx(fileName, trackStorage, poiStorage, &form, &waypointsAdded);
      } catch (const GpxImportCancelled&) {
        cancelled = true;
      } catch (const std::exception& e) {
        // The exception text is taken as local 8-bit; an empty one is replaced by a general
        // message.
        failure = QString::fromLocal8Bit(e.what());
        if (failure.isEmpty()) failure = tr("The file could not be read.");
      }
      GPXImpForm = nullptr;
    }
    // The guard is released before any message box, so a later drop is accepted again.
    importing_ = false;
    if (cancelled) {
      frame_.SetStatusText(2, [] { return uibuild::CancelledText(); });
      frame_.SetStatusText(3, [] { return tr("GPX import cancelled"); });
      return unsaved::Holds::Other;
    }
    // failure is set only in the catch block and never left empty there, so a null string means no
    // exception.
    if (!failure.isNull()) {
      ReportFileFailure(frame_, QString::fromLatin1(kGpxImportCaption), fileName, failure);
      return unsaved::Holds::Other;
    }
    if (!ok) {
      // No track came: the tracks held, their checks and the title stay; only
      // the waypoints the file brought are new. The import failed only when it
      // brought nothing at all.
      frame_.SetStatusText(2, Str(waypointsAdded > 0 ? 167 : 168));
      if (waypointsAdded > 0) {
        frame_.FillWptList();
        frame_.RefreshMap(0.0, 0.0);
      }
      UiServices::Get().MessageBox(
          tr("The file holds no track or route, so the tracks are kept. %n waypoint(s) from the file were added.",
             nullptr, waypointsAdded),
          QString::fromLatin1(kGpxImportCaption), UiServices::Icon::Warning);
      return unsaved::Holds::Other;
    }
    frame_.SetStatusText(2, Str(167));
    frame_.ListRefilling = true;
    // With SepTrack each track gets its own colour from the cycle.
    FillTrackList(apConfig->SepTrack);
    frame_.FillWptList();
    ApplyTrackAutoSelect();
    frame_.ListRefilling = false;
    // ZoomPending is set before RefreshMap so that this refresh zooms to the imported data.
    frame_.ZoomPending = true;
    frame_.RefreshMap(0.0, 0.0);
    frame_.SetTitleFile(fileName);
    // The tracks are the file's now, in the colours the list gave them; the
    // waypoints it brought join those held, which are no file's as a whole.
    return unsaved::Holds::Loaded;
  });
}
