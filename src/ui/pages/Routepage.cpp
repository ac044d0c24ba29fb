/*
 * Builds and drives the route page: a table of route points kept in step with routeStorage, the
 * map's script-side route and the altitude chart. Edits go to routeStorage first. FillRouteList
 * then rebuilds every row from the store, recomputes legs and the total, redraws the map's arrows
 * and, when asked, recomputes the turn icons. Script calls for the map are sent in the same order
 * as the store changes, so marker indexes match rows. The quietSelection_ flag silences the
 * selection handler while the page itself rebuilds or selects rows, so only a user's click moves
 * the map. AttachFrameControls must run after construction to wire the frame's map menu, the track
 * page's generator button and the length-unit combo.
 */
#include "Routepage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <vector>

#include "Altchart.h"
#include "Apconfig.h"
#include "Busycursor.h"
#include "Controls.h"
#include "Devicepages.h"
#include "Filefailure.h"
#include "Folders.h"
#include "Frmrouteeditor.h"
#include "Mainframe.h"
#include "Pathmanager.h"
#include "Routestorage.h"
#include "Templateexport.h"
#include "Textfmt.h"
#include "Trackpage.h"
#include "Trackstorage.h"
#include "Uibuild.h"
#include "Uiservices.h"
#include "Unsaved.h"
#include "Utility.h"

using namespace uibuild;

// Builds the widgets and wires the page's own controls; the frame's map menu and the other pages
// are wired later, in AttachFrameControls.
TRoutePage::TRoutePage(TMainFrame& frame, QWidget* parent) : QWidget(parent), frame_(frame) {
  setObjectName(QStringLiteral("pgRoute"));
  // The list's context menu; pmnuRoutePopup decides which of its items are shown each time it
  // opens.
  pmnuRoute = new QMenu(this);
  pmnuRoute->setObjectName(QStringLiteral("pmnuRoute"));
  mnuAddlvPoint = MenuItem(pmnuRoute, "mnuAddlvPoint", QStringLiteral("Add"));
  mnuDeletelvPoint = MenuItem(pmnuRoute, "mnuDeletelvPoint", QStringLiteral("Delete"));
  mnuGetElevation = MenuItem(pmnuRoute, "mnuGetElevation", QStringLiteral("Get elevation"));
  mnuCloseLoop2 = MenuItem(pmnuRoute, "mnuCloseLoop2", QStringLiteral("Close loop"));

  auto* page = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  imgRoute = Label(this, "imgRoute", QString());
  imgRoute->setFixedSize(16, 16);
  chkShowRoute = CheckBox(this, "chkShowRoute", QStringLiteral("Show on map"));
  chkShowRoute->setChecked(true);
  // A long caption wraps rather than widening the page panel or being cut.
  chkGenArrows = new TWrapCheckBox(QStringLiteral("Auto generate arrows only for new added route points"), this);
  chkGenArrows->setObjectName(QStringLiteral("chkGenArrows"));
  head->addWidget(imgRoute);
  head->addWidget(chkShowRoute);
  head->addStretch(1);
  page->addLayout(head);
  page->addWidget(chkGenArrows);
  // The column order here matches the Column values used with RowValue and setIcon: number, title,
  // latitude, longitude, leg, running total and altitude, each with a starting width.
  lvRoute = ListView(this, "lvRoute",
                     {QStringLiteral("Turn"), QStringLiteral("Title"), QStringLiteral("Latitude"),
                      QStringLiteral("Longitude"), QStringLiteral("Distance"), QStringLiteral("Total"),
                      QStringLiteral("Altitude")},
                     {50, 90, 70, 70, 60, 60, 50}, true);
  lvRoute->setIconSize(QSize(16, 16));
  lvRoute->setContextMenuPolicy(Qt::CustomContextMenu);
  // The signal reports the click in the viewport's coordinates, so the point is mapped from the
  // viewport to the screen before the menu pops up.
  connect(lvRoute, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { pmnuRoute->popup(lvRoute->viewport()->mapToGlobal(p)); });
  page->addWidget(lvRoute, 1);
  auto* total = new QHBoxLayout;
  lblTotalDistance = Label(this, "lblTotalDistance", QStringLiteral("Total distance"));
  TotalRouteDistance = Label(this, "TotalRouteDistance", QStringLiteral("0"));
  total->addWidget(lblTotalDistance);
  total->addWidget(TotalRouteDistance);
  total->addStretch(1);
  page->addLayout(total);

  tbRouteOpen = PageTool(this, "tbRouteOpen", QStringLiteral("Open"));
  tbRouteSave = PageTool(this, "tbRouteSave", QStringLiteral("Save"));
  tbgRouteKML = PageTool(this, "tbgRouteKML", QStringLiteral("Google Earth"));
  tbgRouteGPX = PageTool(this, "tbgRouteGPX", QStringLiteral("GPX"));
  tbgRouteDeviceUp = PageTool(this, "tbgRouteDeviceUp", QStringLiteral("Upload"));
  tbgRouteDeviceDown = PageTool(this, "tbgRouteDeviceDown", QStringLiteral("Download"));
  tbRouteTableAdd = PageTool(this, "tbRouteTableAdd", QStringLiteral("Add"));
  tbRouteTableMod = PageTool(this, "tbRouteTableMod", QStringLiteral("Modify"));
  tbRouteTableDel = PageTool(this, "tbRouteTableDel", QStringLiteral("Delete"));
  tbRouteTableClear = PageTool(this, "tbRouteTableClear", QStringLiteral("Clear"));
  lblFile3 = Label(this, "lblFile3", QStringLiteral("File"));
  lblDevice3 = Label(this, "lblDevice3", QStringLiteral("Device"));
  lblTable3 = Label(this, "lblTable3", QStringLiteral("Table"));
  auto* side = new QHBoxLayout;
  side->addWidget(SideGroup(this, lblFile3, {tbRouteOpen, tbRouteSave, tbgRouteKML, tbgRouteGPX}));
  side->addWidget(SideGroup(this, lblDevice3, {tbgRouteDeviceUp, tbgRouteDeviceDown}));
  side->addWidget(SideGroup(this, lblTable3,
                            {tbRouteTableAdd, tbRouteTableMod, tbRouteTableDel, tbRouteTableClear}));
  page->addLayout(side);

  // The double-click lambda drops the item and column arguments, so the modify handler works from
  // the selection instead.
  connect(lvRoute, &QTreeWidget::itemSelectionChanged, this, &TRoutePage::lvRouteSelectItem);
  connect(lvRoute, &QTreeWidget::itemDoubleClicked, this, [this] { lvRouteDblClick(); });
  connect(tbRouteOpen, &QToolButton::clicked, this, &TRoutePage::bgRouteFile_OpenClick);
  connect(tbRouteSave, &QToolButton::clicked, this, &TRoutePage::bgRouteFile_SaveClick);
  connect(tbgRouteGPX, &QToolButton::clicked, this, &TRoutePage::tbgRouteGPXClick);
  connect(tbgRouteKML, &QToolButton::clicked, this, &TRoutePage::tbgRouteKMLClick);
  connect(tbRouteTableAdd, &QToolButton::clicked, this, &TRoutePage::bgRouteTable_AddClick);
  // The Modify button, a double click and the map's modify item all open the same editor on the
  // first selected row.
  connect(tbRouteTableMod, &QToolButton::clicked, this, &TRoutePage::lvRouteDblClick);
  connect(tbRouteTableDel, &QToolButton::clicked, this, &TRoutePage::bgRouteTable_DeleteClick);
  connect(tbRouteTableClear, &QToolButton::clicked, this, &TRoutePage::bgRouteTableItems3Click);
  connect(chkShowRoute, &QCheckBox::clicked, this, &TRoutePage::chkShowRouteClick);
  connect(pmnuRoute, &QMenu::aboutToShow, this, &TRoutePage::pmnuRoutePopup);
  connect(mnuAddlvPoint, &QAction::triggered, this, &TRoutePage::mnuAddlvPointClick);
  connect(mnuDeletelvPoint, &QAction::triggered, this, &TRoutePage::bgRouteTable_DeleteClick);
  connect(mnuGetElevation, &QAction::triggered, this, &TRoutePage::mnuGetElevationClick);
  connect(mnuCloseLoop2, &QAction::triggered, this, &TRoutePage::mnuCloseLoopClick);
}

// Keeps a copy of the map menu's action pointers for mnuMapPopup. Calc passes automatic=false, so
// it is not skipped when the only-new check box is set; in that case only the second-to-last row
// is redone.
void TRoutePage::AttachFrameControls(const TRouteMapMenu& map) {
  mapMenu = map;
  connect(map.menu, &QMenu::aboutToShow, this, &TRoutePage::mnuMapPopup);
  connect(map.mnuAddPoint, &QAction::triggered, this, &TRoutePage::mnuAddPointClick);
  connect(map.mnuModifylvPoint, &QAction::triggered, this, &TRoutePage::lvRouteDblClick);
  connect(map.mnuDeletePoint, &QAction::triggered, this, &TRoutePage::bgRouteTable_DeleteClick);
  connect(map.mnuCloseLoop, &QAction::triggered, this, &TRoutePage::mnuCloseLoopClick);
  connect(map.mnuCalc, &QAction::triggered, this, [this] { CalcRouteArrows(false); });
  connect(frame_.TrackPage().spdAutoGeneratorTrk, &QToolButton::clicked, this,
          &TRoutePage::GenerateRouteFromTrack);
  connect(frame_.DeviceSetPage().cmbLengthUnit, &QComboBox::currentIndexChanged, this,
          &TRoutePage::cmbLengthUnitChange);
}

void TRoutePage::ApplyLanguage() {
  // String-table indexes for the seven headers, in column order.
  const int routeColumns[7] = {17, 10, 15, 16, 46, 21, 22};
  for (int c = 0; c < 7; ++c) lvRoute->headerItem()->setText(c, Str(routeColumns[c]));
  // The widths are refitted because the translated headers can be longer or shorter.
  FitColumns(lvRoute, lvRoute->header());
  tbRouteOpen->setToolTip(Str(99));
  tbRouteSave->setToolTip(Str(100));
  tbgRouteDeviceUp->setToolTip(Str(101));
  tbgRouteDeviceDown->setToolTip(Str(102));
  tbRouteTableAdd->setToolTip(Str(103));
  tbRouteTableMod->setToolTip(Str(104));
  tbRouteTableDel->setToolTip(Str(105));
  tbRouteTableClear->setToolTip(Str(106));
  tbgRouteGPX->setToolTip(Str(108));
  chkShowRoute->setText(Str(148));
  chkGenArrows->setText(Str(20));
  lblTotalDistance->setText(Str(21));
  lblFile3->setText(Str(96));
  lblDevice3->setText(Str(97));
  lblTable3->setText(Str(98));
  mnuCloseLoop2->setText(Str(169));
  mnuAddlvPoint->setText(Str(156));
  mnuDeletelvPoint->setText(Str(105));
  mnuGetElevation->setText(Str(19));
}

int TRoutePage::RowCount() const { return lvRoute->topLevelItemCount(); }

// Selects a single row without moving the map, because quietSelection_ makes lvRouteSelectItem
// return while the selection changes. A negative or out-of-range row leaves the selection as it
// is.
void TRoutePage::SelectRow(int row) {
  QTreeWidgetItem* item = row >= 0 ? lvRoute->topLevelItem(row) : nullptr;
  if (!item) return;
  quietSelection_ = true;
  lvRoute->clearSelection();
  lvRoute->setCurrentItem(item);
  item->setSelected(true);
  lvRoute->scrollToItem(item);
  quietSelection_ = false;
}

// Selects the row quietly and, when the altitude chart is shown, moves the chart's marker too; the
// map is not moved.
void TRoutePage::ShowRow(int row) {
  SelectRow(row);
  if (ChartShown()) frame_.MarkChartPoint(true);
}

// Selects quietly, then runs the selection handler once, so the map jumps to the point a single
// time rather than on each selection signal along the way.
void TRoutePage::SelectRoutePoint(int row) {
  if (row < 0 || row >= RowCount()) return;
  SelectRow(row);
  lvRouteSelectItem();
}

// ============================================================================
// helpers

namespace {

using Icon = UiServices::Icon;

// Text form of every coordinate and distance cell; RowValue parses this text back, so values read
// from the list are only as precise as this text.
QString Num(double v) { return textfmt::FloatToQStr(v); }

// Legs and totals are kept to five decimals, cut, not rounded.
double Truncate5(double km) { return std::trunc(km * 100000.0) * 0.00001; }

}  // namespace

// Maps a clockwise change of course in whole degrees to a turn, using 45-degree sectors centred on
// 0, 45, 90 and so on. 0–22 and 338 or more are straight, 23–67 slight right, up to 112 right, and
// so on round to 293–337 slight left. For example, 100 gives ttRight, 200 ttUTurn and 300
// ttSlightLeft.
TurnType TRoutePage::TurnOfHeadingChange(int d) {
  if (d <= 22 || d >= 338) return ttStraight;
  if (d <= 67) return ttSlightRight;
  if (d <= 112) return ttRight;
  if (d <= 157) return ttSharpRight;
  if (d <= 202) return ttUTurn;
  if (d <= 247) return ttSharpLeft;
  if (d <= 292) return ttLeft;
  return ttSlightLeft;
}

// Reads a cell back as a number; a missing row or text that does not parse gives 0.0, so callers
// must range-check rows themselves.
double TRoutePage::RowValue(int row, Column column) const {
  const QTreeWidgetItem* item = lvRoute->topLevelItem(row);
  return item ? textfmt::StrToFloatDef(item->text(column), 0.0) : 0.0;
}

QList<int> TRoutePage::SelectedRows() const {
  QList<int> rows;
  for (QTreeWidgetItem* item : lvRoute->selectedItems()) rows << lvRoute->indexOfTopLevelItem(item);
  // Row order, whatever order the rows were clicked in.
  std::sort(rows.begin(), rows.end());
  return rows;
}

// Whether the chart is shown is one bit of the saved Altchart setting.
bool TRoutePage::ChartShown() const { return (apConfig->Altchart & kAltchartShown) != 0; }

// Both the list and the store must be under MaxPoints; otherwise the user is told, and callers add
// nothing after a false return.
bool TRoutePage::RouteHasRoom() {
  if (RowCount() < RouteStorage::MaxPoints && routeStorage.Count() < std::size_t(RouteStorage::MaxPoints))
    return true;
  UiServices::Get().MessageBox(Str(136), Str(115), Icon::Information);
  return false;
}

// Proposes a point 0.0001 degrees south and west of the first row to close the loop. It is
// accepted only when it lies more than 0.0001 from the last row in both latitude and longitude.
// For example, a first row at 10.0, 20.0 gives 9.9999, 19.9999; a last row at 10.5, 20.5 differs
// by 0.5001 in each, so the result is true. The outputs are written whenever there is at least one
// row, even when false is returned.
bool TRoutePage::CloseLoopCandidate(double& latitude, double& longitude) const {
  const int rows = RowCount();
  if (rows == 0) return false;
  latitude = RowValue(0, colLat) - 0.0001;
  longitude = RowValue(0, colLng) - 0.0001;
  return std::fabs(latitude - RowValue(rows - 1, colLat)) > 0.0001 &&
         std::fabs(longitude - RowValue(rows - 1, colLng)) > 0.0001;
}

// ============================================================================
// the list

void TRoutePage::FillRouteList(bool arrows, bool automatic) {
  // Rebuilds every row from the store. The quiet flag and the disabled updates keep clear() and
  // the adds from firing the map jump and from repainting row by row.
  quietSelection_ = true;
  lvRoute->setUpdatesEnabled(false);
  lvRoute->clear();
  double previousLat = 0, previousLng = 0, total = 0;
  // Each leg is the haversine distance from the previous point, cut to five decimals before it is
  // added, so the total equals the sum of the shown legs; the first row's leg is 0.
  for (std::size_t i = 0; i < routeStorage.Count(); ++i) {
    RouteWpt* p = routeStorage.At(i);
    // A turn the program does not know is "not set", shown and saved so.
    const TurnType turn = TurnOrNone(p->Turn);
    if (turn != p->Turn) routeStorage.SetTurn(int(i), turn);
    const double leg =
        i == 0 ? 0.0 : Truncate5(ComputeHaversineDistance(previousLng, previousLat, p->Longitude, p->Latitude));
    total += leg;
    // Row numbers are shown 1-based, while the store, SetTurn and the map scripts use 0-based
    // indexes.
    auto* item = new QTreeWidgetItem(
        {QString::number(i + 1), p->Name, Num(p->Latitude), Num(p->Longitude), Num(leg), Num(total),
         QString::number(p->Elevation)});
    item->setIcon(colNumber, frame_.ilTurn.Icon(turn));
    lvRoute->addTopLevelItem(item);
    previousLat = p->Latitude;
    previousLng = p->Longitude;
  }
  // The total is kept on the frame so cmbLengthUnitChange can show it in another unit without
  // rebuilding the list.
  frame_.RouteTotalKm = total;
  ShowRouteDistance(frame_.DeviceSetPage().cmbLengthUnit->currentIndex(), total);
  FitColumns(lvRoute, lvRoute->header());
  lvRoute->setUpdatesEnabled(true);
  quietSelection_ = false;
  DrawRouteArrows();
  // CalcRouteArrows reads coordinates back from the list, so it must run after the rows are
  // filled. With arrows false, the turns from the store are shown as they are.
  if (arrows) CalcRouteArrows(automatic);
  // With the chart shown, elevations are fetched for the rebuilt route.
  if (ChartShown()) frame_.FetchRouteElevations(true);
}

// Index 0 and -1 (nothing chosen in the combo box) show kilometres, and 1 shows miles, both cut to
// five decimals; any other index leaves the label unchanged. For example, 10 km scales to
// 621371.192237, is cut to 621371 and is shown as 6.21371 Mile.
void TRoutePage::ShowRouteDistance(int lengthUnit, double km) {
  if (lengthUnit == 0 || lengthUnit == -1)
    TotalRouteDistance->setText(Num(Truncate5(km)) + QStringLiteral(" KM"));
  else if (lengthUnit == 1)
    TotalRouteDistance->setText(Num(std::trunc(km * 100000.0 * 0.621371192237) * 0.00001) +
                                QStringLiteral(" Mile"));
}

// A zero total is not shown again, so an empty route keeps the label it has.
void TRoutePage::cmbLengthUnitChange(int position) {
  if (frame_.RouteTotalKm != 0.0) ShowRouteDistance(position, frame_.RouteTotalKm);
}

void TRoutePage::DrawRouteArrows() { frame_.ExecScript(QStringLiteral("rte_DrawArrows()")); }

// Recomputes the turn icons from the coordinates in the list and stores each turn. With the
// only-new box set, automatic calls do nothing and other calls redo only the second-to-last row,
// the point before a newly appended one. Otherwise every row but the last is redone. The last row
// has no following leg and keeps its turn.
void TRoutePage::CalcRouteArrows(bool automatic) {
  const int rows = RowCount();
  if ((chkGenArrows->isChecked() && automatic) || rows == 0) return;
  BusyCursor busy;
  // Only the point before a newly appended one, when the user asked so.
  const int start = chkGenArrows->isChecked() && rows > 1 ? rows - 2 : 0;
  double previous = 0.0;
  // This is the course of the leg from row k to row k+1, and the turn at row k is the change from
  // the previous leg's course. Row 0 has no previous leg and is straight. previous is updated on
  // every pass, including those before start, so the first redone row still compares with the
  // right leg.
  for (int k = 0; k + 1 < rows; ++k) {
    const double course = ComputeInitialBearing(0.0, RowValue(k + 1, colLng), RowValue(k + 1, colLat),
                                                RowValue(k, colLng), RowValue(k, colLat));
    TurnType turn = ttStraight;
    if (k > 0) {
      // Wraps the change into (0, 360]. For example, previous 350 and course 20 give 20 + 360 −
      // 350 = 30, a slight right; equal courses give 360, which counts as straight.
      const double d = course > previous ? course - previous : course + 360.0 - previous;
      turn = TurnOfHeadingChange(int(std::trunc(d)));
    }
    if (k >= start) {
      lvRoute->topLevelItem(k)->setIcon(colNumber, frame_.ilTurn.Icon(turn));
      routeStorage.SetTurn(k, turn);
    }
    previous = course;
  }
}

// Reacts only to a user's single-row selection: the quiet flag screens out changes made by the
// page, and multi-selections are ignored. The 0-based row goes to the map script, with the
// CenterPSel setting passed as a script boolean.
void TRoutePage::lvRouteSelectItem() {
  if (quietSelection_) return;
  const QList<QTreeWidgetItem*> selected = lvRoute->selectedItems();
  if (selected.size() != 1) return;
  const int row = lvRoute->indexOfTopLevelItem(selected.front());
  frame_.ExecScript(QStringLiteral("rte_jumpToPoint(%1,%2)")
                        .arg(row)
                        .arg(apConfig->CenterPSel ? QStringLiteral("true") : QStringLiteral("false")));
  if (ChartShown()) frame_.MarkChartPoint(true);
}

// ============================================================================
// files and exports

std::optional<QString> TRoutePage::AskFileName(bool save, int filter, const QString& suffix) {
  // The filter text comes from the string table by index, and the dialog starts in the data
  // folder; callers stop on an empty result.
  UiServices::FileDialog d;
  d.filter = Str(filter);
  d.defaultSuffix = suffix;
  d.folder = pathManager->GetDataDir();
  return save ? UiServices::Get().SaveFileName(d) : UiServices::Get().OpenFileName(d);
}

void TRoutePage::FileDone(const QString& fileName) {
  frame_.SetStatusText(2, Str(167));
  frame_.SetTitleFile(fileName);
}

// The load runs inside unsaved::RunCommand, which gets Loaded on success and Other on failure. The
// list and map are refilled either way, without recomputing turns, so the stored turns are shown
// as read.
void TRoutePage::bgRouteFile_OpenClick() {
  frame_.SetStatusText(1, Str(2));
  const std::optional<QString> file = AskFileName(false, 139, QString());
  if (!file) return;
  unsaved::RunCommand(unsaved::Command::OpenRoute, [&] {
    // Lets pending events run before the load starts.
    QCoreApplication::processEvents();
    // LoadDeviceFile reports success as 1; any other value is treated as failure.
    const bool ok = routeStorage.LoadDeviceFile(*file) == 1;
    FillRouteList(false, false);
    frame_.RefreshMap(0.0, 0.0);
    if (ok) {
      FileDone(*file);
      return unsaved::Holds::Loaded;
    }
    // The route is as it was, and so is the title.
    frame_.SetStatusText(2, Str(168));
    UiServices::Get().MessageBox(tr("Can not read the file %1.").arg(QFileInfo(*file).fileName()), Str(115),
                                 Icon::Error);
    return unsaved::Holds::Other;
  });
}

void TRoutePage::bgRouteFile_SaveClick() {
  frame_.SetStatusText(1, Str(2));
  // An empty route is refused before the file dialog opens.
  if (RowCount() == 0) {
    frame_.SetStatusText(2, Str(168));
    UiServices::Get().MessageBox(Str(119), Str(114), Icon::Error);
    return;
  }
  const std::optional<QString> file = AskFileName(true, 139, QStringLiteral("rte"));
  if (!file) return;
  // Only a write that returns 1 marks the route saved and puts the file in the title.
  if (WriteOrReport(frame_, Str(115), *file, [&] { return routeStorage.SaveDeviceFile(*file, true) == 1; })) {
    routeStorage.MarkSaved();
    FileDone(*file);
  }
}

void TRoutePage::tbgRouteGPXClick() {
  frame_.SetStatusText(1, Str(2));
  // Shift is read before the dialog opens, so what counts is the key's state at the click, not
  // when the dialog closes.
  const bool shift = UiServices::Get().ShiftHeld();
  // An empty route exports nothing, and no message is shown.
  if (RowCount() == 0) return;
  const std::optional<QString> file = AskFileName(true, 142, QStringLiteral("gpx"));
  if (!file) return;
  // Shift adds the turns and a copy of the route as a track.
  if (WriteOrReport(frame_, Str(115), *file, [&] { return ExportGpx(routeStorage, *file, true, !shift); }))
    FileDone(*file);
}

void TRoutePage::tbgRouteKMLClick() {
  frame_.SetStatusText(1, Str(2));
  if (RowCount() == 0) return;
  // No file name is asked for here. Only a failure is reported, in status slot 2, and the title
  // stays as it is.
  if (ExportKml(routeStorage) == kTemplateExportFailed) frame_.SetStatusText(2, Str(168));
}

void TRoutePage::chkShowRouteClick() { frame_.RefreshMap(0.0, 1.0); }

// ============================================================================
// editing

namespace {

// Shown by the editor's Accept callbacks when a title is already in use. The callback then returns
// false, and the title field is focused and selected for a new try.
void TitleTaken(TFormRouteEditor& d) {
  UiServices::Get().MessageBox(
      QCoreApplication::translate("TRoutePage", "A route point with this title already exists."), Str(115),
      Icon::Error);
  d.edtTitle->setFocus();
  d.edtTitle->selectAll();
}

}  // namespace

void TRoutePage::bgRouteTable_AddClick() {
  // Checks only the list's count; the store applies its own limit and answers raFull.
  if (RowCount() >= RouteStorage::MaxPoints) {
    UiServices::Get().MessageBox(Str(136), Str(115), Icon::Information);
    return;
  }
  // FormRouteEditor points at the dialog only while it runs and is set back to null afterwards.
  TFormRouteEditor dialog(frame_, 0.0, 0.0);
  FormRouteEditor = &dialog;
  bool added = false;
  // The point is stored when the dialog accepts, not after it closes. A duplicate title refuses
  // the entry, while a full store still accepts the dialog but leaves added false.
  dialog.Accept = [&added](TFormRouteEditor& d) {
    const RouteAddResult result = routeStorage.AddPoint(d.GetTitle(), d.Latitude, d.Longitude, d.Turn, -1);
    if (result == raDuplicateName) {
      TitleTaken(d);
      return false;
    }
    if (result == raFull) UiServices::Get().MessageBox(Str(136), Str(115), Icon::Information);
    added = result == raAdded;
    return true;
  };
  const int answer = UiServices::Get().ExecDialog(dialog);
  FormRouteEditor = nullptr;
  // Nothing reaches the map unless the store took the point.
  if (answer != QDialog::Accepted || !added) return;
  // The page takes the checked numbers, never the typed text.
  frame_.ExecScript(QStringLiteral("rte_addPoint(") + Num(dialog.Latitude) + QLatin1Char(',') +
                    Num(dialog.Longitude) + QStringLiteral(",3)"));
  // Turns are recomputed with automatic=false; with the only-new box set, this touches only the
  // point before the new last one.
  FillRouteList(true, false);
}

// Edits the first selected row. The point is found by its title text in the list, so titles act as
// the key, and the old title is what ModifyPoint uses to find the point again.
void TRoutePage::lvRouteDblClick() {
  const QList<int> rows = SelectedRows();
  if (rows.isEmpty()) return;
  const int row = rows.front();
  RouteWpt* point = routeStorage.FindPoint(lvRoute->topLevelItem(row)->text(colTitle));
  if (!point) return;
  const QString oldTitle = point->Name;
  const double oldLatitude = point->Latitude, oldLongitude = point->Longitude;
  TFormRouteEditor dialog(frame_, *point);
  FormRouteEditor = &dialog;
  // A false result from ModifyPoint is treated as a title clash.
  dialog.Accept = [&oldTitle](TFormRouteEditor& d) {
    if (routeStorage.ModifyPoint(oldTitle, d.GetTitle(), d.Latitude, d.Longitude, d.Turn)) return true;
    TitleTaken(d);
    return false;
  };
  const int answer = UiServices::Get().ExecDialog(dialog);
  FormRouteEditor = nullptr;
  if (answer != QDialog::Accepted) return;
  // Only a point that moved has its elevation asked again; a new title or
  // turn keeps the one it has (recorded on a track, say).
  const bool moved = dialog.Latitude != oldLatitude || dialog.Longitude != oldLongitude;
  // The elevation is stored at the list's row index, which matches the store's order because the
  // rows are filled from it in order.
  if (moved && ChartShown()) routeStorage.SetElevation(row, frame_.FetchElevation(dialog.Latitude, dialog.Longitude));
  // Turns are not recomputed, so a turn chosen in the editor stays as given.
  FillRouteList(false, false);
  ShowRow(row);
  frame_.RefreshMap(0.0, 1.0);
}

void TRoutePage::bgRouteTable_DeleteClick() {
  // Titles are gathered before anything is deleted, because row indexes shift with each deletion
  // while titles do not.
  const QList<int> rows = SelectedRows();
  if (rows.isEmpty()) return;
  QStringList titles;
  for (int row : rows) titles << lvRoute->topLevelItem(row)->text(colTitle);
  int last = -1;
  for (const QString& title : titles) {
    // Positions as the store has them at each deletion, so the page, deleting
    // in the same order, stays in step.
    const int i = routeStorage.DeletePoint(title);
    if (i == -1) continue;
    frame_.ExecScript(QStringLiteral("rte_deletePoint(%1)").arg(i));
    last = i;
  }
  // Recomputes turns with automatic=true, which is skipped when the only-new box is set.
  FillRouteList(true, true);
  // Shows the row before the last deleted position. For example, with rows 2 and 5 selected, the
  // first deletion returns 2; the second point has moved to 4 and returns 4, so row 3 is shown.
  if (RowCount() > 0) ShowRow(std::max(last - 1, 0));
}

void TRoutePage::bgRouteTableItems3Click() {
  // Clearing runs through unsaved::RunCommand; refilling from the empty store leaves no rows and a
  // zero total.
  unsaved::RunCommand(unsaved::Command::ClearRoute, [this] {
    routeStorage.Clear();
    FillRouteList(true, false);
    frame_.ExecScript(QStringLiteral("rte_deleteAllPoints()"));
    return unsaved::Holds::Other;
  });
}

// Inserts a point at the mouse position on the map, using the single selected row's index as the
// position; the map script and ShowRow use the same index. The current row count goes to
// AddNumberedPoint as its first argument.
void TRoutePage::mnuAddPointClick() {
  const int rows = RowCount();
  const QList<int> selected = SelectedRows();
  if (rows == 0 || selected.size() != 1) return;
  // GetMousePos runs first so that GetScriptLatLng has a position to read; a false return ends the
  // command before anything is stored.
  frame_.ExecQuery(QStringLiteral("GetMousePos()"));
  double lat = 0, lng = 0;
  if (!frame_.GetScriptLatLng(lat, lng)) return;
  const int i = selected.front();
  if (!RouteHasRoom()) return;
  if (routeStorage.AddNumberedPoint(std::size_t(rows), lat, lng, ttNone, i) != raAdded) return;
  frame_.ExecScript(QStringLiteral("rte_insert(%1)").arg(i));
  FillRouteList(true, false);
  ShowRow(i);
}

void TRoutePage::mnuAddlvPointClick() {
  const int rows = RowCount();
  const QList<int> selected = SelectedRows();
  if (rows == 0 || selected.size() != 1) return;
  const int i = selected.front();
  const int z = frame_.GetZoomValue();
  // The offset shrinks as the map zooms in, so the new point lands near the selected one: 0.1
  // degrees at zoom 6 or less, 0.01 at 7–11, 0.001 at 12–19 and 0.0001 from 20. For example, zoom
  // 10 and a row at 45.5, 9.2 give 45.49, 9.19.
  const double offset = z <= 6 ? 0.1 : z < 12 ? 0.01 : z < 20 ? 0.001 : 0.0001;
  const double lat = RowValue(i, colLat) - offset;
  const double lng = RowValue(i, colLng) - offset;
  if (!RouteHasRoom()) return;
  if (routeStorage.AddNumberedPoint(std::size_t(rows), lat, lng, ttNone, i) != raAdded) return;
  frame_.ExecScript(QStringLiteral("rte_insertLatLng(") + Num(lat) + QLatin1Char(',') + Num(lng) +
                    QLatin1Char(',') + QString::number(i) + QLatin1Char(')'));
  // Unlike the map's add, this passes automatic=true, so turns are skipped when the only-new box
  // is set.
  FillRouteList(true, true);
  ShowRow(i);
  frame_.ExecScript(QStringLiteral("rte_showNewMarker(%1,\"New routepoint\")").arg(i));
}

void TRoutePage::mnuCloseLoopClick() {
  // Pending events run before the rows are counted.
  QCoreApplication::processEvents();
  const int rows = RowCount();
  double lat = 0, lng = 0;
  if (!CloseLoopCandidate(lat, lng)) return;
  if (!RouteHasRoom()) return;
  // Appends at the end, with no position argument, and inserts on the map at index rows, which is
  // the new last row.
  if (routeStorage.AddNumberedPoint(std::size_t(rows), lat, lng, ttNone) != raAdded) return;
  frame_.ExecScript(QStringLiteral("rte_insertLatLng(") + Num(lat) + QLatin1Char(',') + Num(lng) +
                    QLatin1Char(',') + QString::number(rows) + QLatin1Char(')'));
  FillRouteList(true, false);
  ShowRow(RowCount() - 1);
}

void TRoutePage::mnuGetElevationClick() {
  QCoreApplication::processEvents();
  // The user asks now: a failing service's wait does not hold this back.
  frame_.AltChart().FetchRouteElevations(true, true);
}

// ============================================================================
// menus

void TRoutePage::mnuMapPopup() {
  // Route items need omRoute and at least one row, and modify and delete also need a selection.
  // Close loop is shown with any rows but enabled only with more than three rows and a usable
  // candidate. The zoom item also serves track mode when the track list has rows.
  const int rows = RowCount();
  const bool route = frame_.Mode == omRoute;
  const bool selected = !lvRoute->selectedItems().isEmpty();
  double lat = 0, lng = 0;
  mapMenu.mnuAddPoint->setVisible(route && rows > 0);
  const int trackRows = frame_.TrackPage().lvTrack->model()->rowCount();
  mapMenu.mnuGetZoom->setVisible((route && rows > 0) || (frame_.Mode == omTrack && trackRows > 0));
  mapMenu.mnuModifylvPoint->setVisible(route && rows > 0 && selected);
  mapMenu.mnuDeletePoint->setVisible(route && rows > 0 && selected);
  mapMenu.mnuCloseLoop->setVisible(route && rows > 0);
  mapMenu.mnuCloseLoop->setEnabled(rows > 3 && CloseLoopCandidate(lat, lng));
  mapMenu.mnuShowAltChart->setVisible(route);
  mapMenu.mnuShowAltChart->setChecked(ChartShown());
}

// Unlike the map menu, delete and elevation are not limited to route mode, and Close loop is
// enabled or disabled rather than hidden.
void TRoutePage::pmnuRoutePopup() {
  const int rows = RowCount();
  const bool route = frame_.Mode == omRoute;
  const bool selected = !lvRoute->selectedItems().isEmpty();
  double lat = 0, lng = 0;
  mnuAddlvPoint->setVisible(rows > 0 && route && selected);
  mnuDeletelvPoint->setVisible(rows > 0 && selected);
  mnuGetElevation->setVisible(rows > 0);
  mnuCloseLoop2->setEnabled(route && rows > 3 && CloseLoopCandidate(lat, lng));
}

// ============================================================================
// a route from the track's points

void TRoutePage::GenerateRouteFromTrack() {
  // The track whose points the point list shows, at full precision (the
  // list's text is rounded).
  QToolButton* wand = frame_.TrackPage().spdAutoGeneratorTrk;
  // With no shown track the route stays untouched.
  const TTrackList* track = frame_.TrackPage().ShownTrack();
  if (!track) return;
  const std::vector<sFile_TrkEntry>& points = track->Points();
  // n is the smaller of the track's point count and the point list's row count; with no points the
  // route stays untouched.
  const int n = int(std::min<std::size_t>(points.size(), std::size_t(frame_.TrackPage().PointRowCount())));
  if (n < 1) return;
  unsaved::RunCommand(unsaved::Command::RouteFromTrack, [&] {
    // The generator button is disabled for the run so it cannot be started again while the route
    // is rebuilt; the busy cursor's scope ends before the map refresh.
    wand->setEnabled(false);
    {
      BusyCursor busy;
      lvRoute->clear();
      routeStorage.Clear();
      const std::size_t count = std::size_t(n);
      std::vector<double> x(count), y(count);
      // The simplifier sets a nonzero flag in keep for each point it retains.
      std::vector<std::int32_t> keep(count, 0);
      for (int i = 0; i < n; ++i) {
        // x holds latitudes and y longitudes, in that order, for both the simplifier and AddPoint.
        x[std::size_t(i)] = points[std::size_t(i)].Latitude;
        y[std::size_t(i)] = points[std::size_t(i)].Longitude;
      }
      // The tolerance grows by 0.0005 at most 200 times until at most
      // MaxPoints stay; one pass finds where it ends.
      const double tolerance = n > 1500 ? 0.002 : n > 600 ? 0.001 : 0.0005;
      SimplifyPolylineToCount(x.data(), y.data(), n, tolerance, 0.0005, 200, RouteStorage::MaxPoints, keep.data());
      // c counts only the points the store took, so names run 0, 1, 2 and so on without gaps, and
      // c is also the row index SetElevation needs.
      int c = 0;
      for (int h = 0; h < n; ++h) {
        if (!keep[std::size_t(h)]) continue;
        if (routeStorage.AddPoint(QString::number(c), x[std::size_t(h)], y[std::size_t(h)], ttNone) != raAdded)
          continue;
        double metres = points[std::size_t(h)].Altitude;
        // A non-finite or huge altitude becomes 0, keeping the cast to int32 in range; other
        // values are cut toward zero, so 123.9 m gives 123.
        if (!std::isfinite(metres) || std::fabs(metres) > 1e9) metres = 0;
        routeStorage.SetElevation(c, std::int32_t(std::trunc(metres)));
        ++c;
      }
      // Every point gets its arrow, whatever the check box says.
      const bool onlyNew = chkGenArrows->isChecked();
      chkGenArrows->setChecked(false);
      FillRouteList(true, false);
      chkGenArrows->setChecked(onlyNew);
    }
    frame_.RefreshMap(0.0, 0.0);
    // Selects the last point of the new route.
    ShowRow(RowCount() - 1);
    wand->setEnabled(true);
    return unsaved::Holds::Other;
  });
}
