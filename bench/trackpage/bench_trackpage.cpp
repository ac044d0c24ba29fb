// The GPX import through the track page (import window, list fill, automatic
// selection of the new track with its point list) against the import alone.
//   bench_trackpage alone FILE.gpx WORKDIR   the import into the stores only
//   bench_trackpage page FILE.gpx WORKDIR    the same through the main window
// Each prints seconds; run them as separate processes to see each one's peak
// memory. Without a browser factory the window's map loads nothing.
#include <QApplication>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <string>

#include "../common/Benchwindow.h"
#include "Gpximport.h"
#include "Poistorage.h"
#include "Trackstorage.h"

using bench::Since;

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: bench_trackpage alone|page FILE.gpx WORKDIR\n");
    return 2;
  }
  const std::string mode = argv[1];
  const QString file = QString::fromLocal8Bit(argv[2]);
  const QString work = QString::fromLocal8Bit(argv[3]);
  poiStorage.IconCount = 21;
  if (mode == "alone") {
    QCoreApplication app(argc, argv);
    const auto t = std::chrono::steady_clock::now();
    ImportGpx(file, trackStorage, poiStorage, nullptr);
    std::printf("%.3f %zu\n", Since(t), trackStorage.Count() ? trackStorage.At(0)->Count() : 0);
    return 0;
  }

  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bench::ProgramSetup program(work);
  ApConfig& config = program.Config();
  config.TrkImpMode = true;
  config.ShowTrkPts = true;
  config.Boostmode = true;
  {
    bench::TimedMapMain f;
    f.show();
    QCoreApplication::processEvents();
    f.mapSeconds = 0;
    TTrackPage& page = *f.pgTrack;
    // As after a drop: the track page in front, its point list painted.
    f.PageControl->setCurrentWidget(&page);
    QCoreApplication::processEvents();

    auto t = std::chrono::steady_clock::now();
    f.ImportGpx(file);
    const double withPage = Since(t);

    // Showing the point list of the selected track, painted.
    page.FillTrackPoints(-1);
    page.lvTrack->clearSelection();
    t = std::chrono::steady_clock::now();
    page.SelectRow(0);
    page.lvTrackItem->viewport()->repaint();
    const double pointList = Since(t);

    // The last row needs every distance before it.
    t = std::chrono::steady_clock::now();
    page.pmnuTStartClick(2);
    page.lvTrackItem->viewport()->repaint();
    const double toEnd = Since(t);

    std::printf("%.3f %.3f %.3f %d %.3f\n", withPage, f.mapSeconds, pointList, page.PointRowCount(), toEnd);
  }
  return 0;
}
