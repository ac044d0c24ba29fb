#pragma once
// The map page benchmarks' waypoints, route and tracks: `count` waypoints
// spread over the icons, a full route and ten tracks of 100,000 points, in
// the process-wide stores.
#include <cstdint>
#include <memory>
#include <string>

#include "Poistorage.h"
#include "Routestorage.h"
#include "Trackstorage.h"

namespace bench {

inline void FillWaypoints(int count) {
  poiStorage.IconCount = 21;
  for (int i = 0; i < count; ++i) {
    auto* p = new sUserPOI;
    p->SetName("2014/05/03 " + std::to_string(10000 + i));
    p->Latitude = 45.0 + (i % 40000) * 1e-3;
    p->Longitude = 9.0 + (i % 40000) * 1e-3;
    p->Icon = static_cast<std::uint8_t>(i % 21);
    if (!poiStorage.Add(p)) delete p;
  }
}

inline void FillRouteAndTracks() {
  for (int i = 0; i < RouteStorage::MaxPoints; ++i)
    routeStorage.AddPoint(QString::number(i), 47.0 + i * 0.01, 11.0 + i * 0.01, ttNone);
  for (int t = 0; t < 10; ++t) {
    auto track = std::make_unique<TTrackList>();
    for (int i = 0; i < 100000; ++i) {
      sFile_TrkEntry e;
      // A wandering line with every step different, as a logged track is.
      e.Latitude = 48.0 + t * 0.1 + i * 3e-5 + (i % 7) * 1e-5;
      e.Longitude = 11.0 + i * 2e-5 - (i % 5) * 1e-5;
      e.Time = 45000.0 + i / 86400.0;
      track->AddPoint(e, false);
    }
    track->Color = 0x0000FF;
    trackStorage.AddTrack(std::move(track));
  }
}

}  // namespace bench
