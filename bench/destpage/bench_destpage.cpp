// Opens a device destination file of many destinations through the
// destination page of the real main window (offscreen) and shows the list,
// then changes the category filter; prints both times and the peak memory.
#include <QApplication>
#include <QDir>
#include <QFile>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "Apconfig.h"
#include "../common/Benchdests.h"
#include "Deststorage.h"
#include "Fontbank.h"
#include "Korvifile.h"
#include "Mainform.h"
#include "Pathmanager.h"
#include "Startup.h"
#include "Stringtable.h"
#include "Uiservices.h"
#include "../common/Benchservices.h"

namespace {

// Seconds elapsed on the steady clock since `since`, as a fraction, so the sub-second steps below
// keep their precision.
double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Three rounds of event processing let posted events and repaints queued by the previous step run
// before the clock is read; it does not wait for the queue to empty.
void Flush() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: bench_destpage BIN_DIR WORK_DIR COUNT\n");
    return 2;
  }
  const QString bin = QString::fromLocal8Bit(argv[1]);
  const QString work = QString::fromLocal8Bit(argv[2]);
  const int count = std::atoi(argv[3]);
  // This attribute only takes effect if it is set before the application object is constructed.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  TApplication app(argc, argv);

  // A program folder of its own with the pictures, font bank and language.
  for (const char* d : {"exe", "appdata", "docs", "common"}) QDir(work).mkpath(QString::fromLatin1(d));
  const SystemFolders folders = bench::WorkFolders(work + "/exe/", work);
  // QFile::copy does not overwrite, so on a rerun the copies already in the work folder stay.
  for (const char* f : {"Buttons.bmp", "POI_Icons.bmp", "Tabs.bmp", "Turns.bmp", "Menus.bmp", "font.bnk",
                        "English.txt"})
    QFile::copy(bin + "/" + f, folders.exeDir + f);
  QDir(work).mkpath("appdata/Kartovex");
  QFile ini(work + "/appdata/Kartovex/Kartovex.ini");
  if (!ini.open(QIODevice::WriteOnly)) return 1;
  // The settings file is written before `program` sets up the settings over these folders.
  ini.write("[GUI]\r\nFirst=0\r\nDestination=1\r\nBeep=0\r\n");
  ini.close();
  bench::BenchProgram program(folders);

  // The device file: 8 categories of 4 sub-categories.
  const QString mgi = work + "/bench.mgi";
  {
    // The font bank and the store live only in this block, so both are destroyed before the window
    // is created.
    TFontBank bank;
    bank.Load((bin + "/font.bnk").toStdString());
    DestStorage store;
    if (!bench::FillDestinations(store, count)) return 1;
    if (KorviFile(store, bank).Save(mgi) != 1) return 1;
  }

  // Every open-file dialog of the window now answers with this path without showing anything.
  program.services.file = mgi;
  int rc = 0;
  {
    TFormMain form;
    form.resize(1200, 800);
    form.show();
    Flush();
    TDestPage& page = *form.pgDest;

    auto t0 = std::chrono::steady_clock::now();
    page.bgDestFile_OpenClick();
    Flush();  // the list is painted
    const double open = Seconds(t0);
    // A wrong count only sets the exit code; the remaining steps are still timed and printed.
    if (page.RowCount() != count) {
      std::fprintf(stderr, "listed %d of %d\n", page.RowCount(), count);
      rc = 1;
    }

    t0 = std::chrono::steady_clock::now();
    // setCurrentIndex does not emit activated, which Qt sends only on user interaction, so the
    // handler is triggered by emitting it here.
    page.cmbSelCategory->setCurrentIndex(3);
    emit page.cmbSelCategory->activated(3);
    Flush();
    const double filter = Seconds(t0);
    // Index 3 is expected to list one eighth of the places: with a count of 8000 it must show 1000
    // rows.
    if (page.RowCount() != count / 8) rc = 1;

    t0 = std::chrono::steady_clock::now();
    page.cmbSelCategory->setCurrentIndex(8);
    emit page.cmbSelCategory->activated(8);
    Flush();
    const double unfilter = Seconds(t0);

    rusage usage{};
    // ru_maxrss is in kilobytes on Linux, which is why it is divided by 1024 below.
    getrusage(RUSAGE_SELF, &usage);
    // Each ratio is the limit divided by the measured time: 0.25 s against the 0.5 s limit prints
    // 2.00, and anything above 1 is within the limit.
    std::printf("open %d destinations and show the list: %.3f s (limit 0.5, ratio %.2f)\n", count, open,
                0.5 / open);
    std::printf("category filter: %.3f s (limit 0.1, ratio %.2f); back to all: %.3f s\n", filter,
                0.1 / filter, unfilter);
    std::printf("peak memory: %.1f MiB\n", usage.ru_maxrss / 1024.0);
  }
  return rc;
}
