/*
 * Writes the map page as one HTML text. The head loads the maps API from MapsApiAddress, the
 * companion script and the stylesheet. An inline script declares the centre, the modes, the zoom
 * and arrays of destinations, waypoints, route points and track polylines taken from the global
 * stores. The body holds the map canvas and hidden lists that the script uses. Build makes the
 * text and sets BoostNote; Generate encodes it as UTF-16LE with a byte-order mark and writes it
 * through QSaveFile. The centre is static, so each page starts where it was last set.
 */
#include "Googlehtml.h"

#include <QFileInfo>

#include "Folders.h"

#include "Apconfig.h"
#include "Deststorage.h"
#include "Encodepolyline.h"
#include "Jsescape.h"
#include "Poistorage.h"
#include "Routestorage.h"
#include "Textfmt.h"
#include "Trackstorage.h"

#include <QByteArray>
#include <QSaveFile>
#include <QUrl>

#include <cmath>

// Shared by all pages; stays 0/0 until it is set.
double TGoogleHtml::MapCenterLat = 0.0;
double TGoogleHtml::MapCenterLng = 0.0;

namespace {

// "%f": six decimals. A value that is not finite would be no number in the
// script and stop it, so it is written as 0.
void AppendFixed6(QString& out, double v) {
  out += QLatin1String(textfmt::FormatFixed(std::isfinite(v) ? v : 0.0, 6));
}

void AppendInt(QString& out, long long v) { out += QLatin1String(textfmt::IntToStr(v)); }

// Example: NaN or infinity is written as the text of 0.0.
void AppendFloatText(QString& out, double v) {
  out += QLatin1String(textfmt::FloatToStr(std::isfinite(v) ? v : 0.0));
}

// 0x00BBGGRR to "RRGGBB"; only the low 24 bits are a colour.
void AppendRgbHex(QString& out, std::uint32_t bgr) {
  // Example: 0x00336699 becomes rgb 0x996633 and the text "996633".
  const std::uint32_t rgb = ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
  static const char digits[] = "0123456789ABCDEF";
  // Six nibbles from the highest down, so leading zeros are kept: 0x0000FF gives "0000FF".
  for (int shift = 20; shift >= 0; shift -= 4) out += QLatin1Char(digits[(rgb >> shift) & 0xF]);
}

}  // namespace

QString MapsApiAddress() {
  QString base = qEnvironmentVariable(kMapsApiBaseVariable).trimmed();
  if (base.isEmpty()) base = kDefaultMapsApiBase;
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  // Keep the address's own delimiters; anything that could end the
  // attribute or the element is encoded.
  QString address = QString::fromLatin1(
      QUrl::toPercentEncoding(base, QByteArrayLiteral(":/?#[]@!$&()*+,;=%~")));
  address += QLatin1String("/maps/api/js?v=3.exp&sensor=false&libraries=places");
  const QString key = qEnvironmentVariable(kMapsApiKeyVariable).trimmed();
  if (!key.isEmpty()) {
    address += QLatin1String("&key=");
    // The key is percent-encoded whole, so an '&' or '=' in it cannot start another query
    // parameter.
    address += QString::fromLatin1(QUrl::toPercentEncoding(key));
  }
  return address;
}

int TrackThinningStep(std::size_t pointCount, bool boostMode) {
  // The thresholds are strict: 500 points keep step 1 and 501 get 2. Example: 1200 points with
  // boost give step 4.
  if (!boostMode) return 1;
  if (pointCount > 1500) return 6;
  if (pointCount > 1000) return 4;
  if (pointCount > 500) return 2;
  return 1;
}

TGoogleHtml::TGoogleHtml(const QString& path) : Path(path) {}

void TGoogleHtml::SetMapCenter(double latitude, double longitude) {
  // Exactly 0/0 is taken as no position and ignored.
  if (latitude == 0.0 && longitude == 0.0) return;
  if (!std::isfinite(latitude) || !std::isfinite(longitude)) return;
  MapCenterLat = latitude;
  MapCenterLng = longitude;
}

void TGoogleHtml::SetSize(int width, int height) {
  Width = width;
  Height = height;
}

QString TGoogleHtml::Build() {
  // Reset on every build; the track loop below sets it again.
  BoostNote = false;
  QString s;
  // Reserves 64 K characters, so appending does not reallocate until the text passes that size.
  s.reserve(64 * 1024);

  s += QLatin1String(
      "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
      "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">"
      "<html>"
      "<head>"
      "\t<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-16\" />"
      // A script whose server names no charset would be read in the page's
      // own encoding, UTF-16, and fail: the scripts are UTF-8.
      "\t<script type=\"text/javascript\" charset=\"utf-8\" src=\"");
  s += MapsApiAddress();
  s += QLatin1String("\"></script>\t<script src=\"./");
  s += kMapScriptFileName;
  s += QLatin1String(
      "\" type=\"text/javascript\" charset=\"utf-8\"></script>"
      "<style type=text/css>"
      "   v\\:* {behavior:url(#default#VML);}"
      "</style>"
      "<style>"
      "  #search-panel {"
      "    position: absolute;"
      "    top: 4px;"
      "    left: 78px;"
      "    z-index: 5;"
      "    }"
      "  #spanel {"
      "    width: 280px;"
      "  }"
      "</style>"
      "<link rel=\"stylesheet\" href=\"");
  s += kMapStyleFileName;
  s += QLatin1String(
      "\" type=\"text/css\"/>"
      "<script type=\"text/javascript\">\n"
      "//<![CDATA[\n"
      "var map_center_lat = ");
  // The centre uses the general number format, while the points use six fixed decimals.
  AppendFloatText(s, MapCenterLat);
  s += QLatin1String(";\nvar map_center_lng = ");
  AppendFloatText(s, MapCenterLng);
  s += QLatin1String(";\nvar op_mode = ");
  AppendInt(s, OpMode);
  s += QLatin1String(";\nvar map_mode = ");
  AppendInt(s, MapMode);
  s += QLatin1String(";\nvar zoom_value = ");
  AppendInt(s, ZoomValue);
  s += QLatin1String(
      ";\n"
      "var arrows_rte = true;\n"
      "var dst_pts = [\n");

  bool first = true;
  for (const auto& item : destStorage.Items(dlActive)) {
    // Each array puts a comma before every item but the first, so no trailing comma is left.
    if (!first) s += QLatin1Char(',');
    first = false;
    s += QLatin1String("{'Lat':");
    AppendFixed6(s, item->Latitude);
    s += QLatin1String(", 'Lng':");
    AppendFixed6(s, item->Longitude);
    s += QLatin1String(", 'Title': '");
    // Titles sit inside single-quoted script strings, so they go through EscapeJsString.
    s += EscapeJsString(item->Title);
    s += QLatin1String("'}\n");
  }
  s += QLatin1String("];\nvar wpt_pts = [\n");

  if (ShowPOI) {
    first = true;
    // The store is walked with FindFirst and FindNext until null, and the page lists the waypoints
    // in that order.
    for (sUserPOI* p = poiStorage.FindFirst(poiStorage.IconCount, 0, 0, 0); p;
         p = poiStorage.FindNext()) {
      if (!first) s += QLatin1Char(',');
      first = false;
      s += QLatin1String("{'Lat':");
      AppendFixed6(s, p->Latitude);
      s += QLatin1String(", 'Lng':");
      AppendFixed6(s, p->Longitude);
      s += QLatin1String(", 'Title': '");
      // The name is a fixed char buffer read as UTF-8. It ends at the first NUL or at kNameSize
      // bytes, whichever comes first.
      s += EscapeJsString(QString::fromUtf8(p->Name, qstrnlen(p->Name, sUserPOI::kNameSize)));
      s += QLatin1String("', 'Icon': ");
      AppendInt(s, p->Icon);
      s += QLatin1String("}\n");
    }
  }
  s += QLatin1String("];\nvar rte_max_pts=");
  // Tells the script how many points a route may hold.
  AppendInt(s, RouteStorage::MaxPoints);
  s += QLatin1String(";\nvar rte_pts = [\n");

  // With the route layer off or an empty route, the array stays empty.
  if (ShowRoute && routeStorage.Count() > 0) {
    first = true;
    for (std::size_t i = 0; i < routeStorage.Count(); ++i) {
      const RouteWpt* w = routeStorage.At(i);
      if (!first) s += QLatin1Char(',');
      first = false;
      s += QLatin1String("{'Lat':");
      AppendFixed6(s, w->Latitude);
      s += QLatin1String(", 'Lng':");
      AppendFixed6(s, w->Longitude);
      s += QLatin1String(", 'Level':3}\n");
    }
  }
  s += QLatin1String("];\nvar trk_lines = [\n");

  first = true;
  for (std::size_t row = 0; row < trackStorage.Count(); ++row) {
    TTrackList* track = trackStorage.At(row);
    const auto& points = track->Points();
    // Every track is visited. The step and BoostNote are worked out before the checked test, so an
    // unchecked long track still sets BoostNote.
    const int step = TrackThinningStep(points.size(), BoostMode);
    if (step > 1) BoostNote = true;
    if (!trackStorage.IsRowChecked(row)) continue;

    EncodePolyline line;
    // Example: 1200 points at step 4 keep indexes 0, 4, …, 1196, which is 300 points. Points after
    // the last multiple of the step are left out.
    for (std::size_t i = 0; i < points.size(); i += static_cast<std::size_t>(step))
      line.AddPoint(points[i].Latitude, points[i].Longitude, 3);

    if (!first) s += QLatin1Char(',');
    first = false;
    s += QLatin1String("{'Color':'#");
    AppendRgbHex(s, track->Color);
    s += QLatin1String("','Lat':");
    // An empty track starts at 0, 0.
    AppendFixed6(s, points.empty() ? 0.0 : points.front().Latitude);
    s += QLatin1String(",'Lng':");
    AppendFixed6(s, points.empty() ? 0.0 : points.front().Longitude);
    // The encoder's strings hold only '?'..'~' with every backslash already
    // doubled: they are literal bodies as they stand.
    s += QLatin1String(",'Line':'");
    s += QLatin1String(line.Points.data(), static_cast<qsizetype>(line.Points.size()));
    s += QLatin1String("','Level':'");
    s += QLatin1String(line.Levels.data(), static_cast<qsizetype>(line.Levels.size()));
    s += QLatin1String("'}\n");
  }

  s += QLatin1String(
      "];\n"
      "window.onload = createMap;\n"
      "if (typeof(GMap2) != 'undefined') window.onunload = GUnload;\n"
      "//]]>\n"
      "</script>\n"
      "</head>\n"
      "<body scroll=no>"
      "<div id=\"map_canvas\"  style=\"width:");
  // The canvas takes the size set by SetSize, in pixels.
  AppendInt(s, Width);
  s += QLatin1String("px; height:");
  AppendInt(s, Height);
  s += QLatin1String(
      "px;\">"
      "\t</div>"
      // The answer inputs and the lists are for the program only: never laid
      // out, they cannot show over the map nor take the keyboard focus.
      "<div style=\"display:none\">"
      "<input type=\"text\" id=\"result\" value=\"\" />"
      "<input type=\"text\" id=\"result2\" value=\"\" />"
      "\t<table>"
      "\t\t<tr valign=\"top\">"
      "\t\t\t<td>"
      "\t\t\t\t<select id=\"dstPointList\" size=\"20\" onchange=\"dst_highlight(this.selectedIndex)\" "
      "ondblclick=\"dst_jumpToPoint()\">"
      "\t\t\t\t</select><br/>"
      "\t\t\t\t<input type=\"hidden\" value=\"Delete Selected Point\" onclick=\"dst_deletePoint()\" />"
      "\t\t\t\t<input type=\"hidden\" value=\"Delete All Points\" onclick=\"dst_deleteAllPoints()\" />"
      "\t\t\t</td>"
      "\t\t\t<td>"
      "\t\t\t\t<select id=\"wptPointList\" size=\"20\" onchange=\"wpt_highlight(this.selectedIndex)\" "
      "ondblclick=\"wpt_jumpToPoint()\">"
      "\t\t\t\t</select><br/>"
      "\t\t\t\t<input type=\"hidden\" value=\"Delete Selected Point\" onclick=\"wpt_deletePoint()\" />"
      "\t\t\t\t<input type=\"hidden\" value=\"Delete All Points\" onclick=\"wpt_deleteAllPoints()\" />"
      "\t\t\t</td>"
      "\t\t\t<td>"
      "\t\t\t   <select id=\"rtePointList\" size=\"20\" onchange=\"rte_highlight(this.selectedIndex)\" "
      "ondblclick=\"rte_jumpToPoint()\">"
      "\t\t\t\t</select><br/>"
      "\t\t\t\t<input type=\"hidden\" value=\"Delete Selected Point\" onclick=\"rte_deletePoint()\" />"
      "\t\t\t\t<input type=\"hidden\" value=\"Delete All Points\" onclick=\"rte_deleteAllPoints()\" />"
      "\t\t\t</td>"
      "\t\t</tr>"
      "\t</table>"
      "</div>"
      "  <div id=\"search-panel\"> <input id=\"spanel\" type=\"hidden\" placeholder=\"Search Box\" /></div>"
      "</body>"
      "</html>");
  return s;
}

bool TGoogleHtml::Generate() {
  Error.clear();
  const QString text = Build();

  QByteArray bytes;
  // Two bytes per UTF-16 unit plus two for the mark. A character outside the BMP is two QChars, so
  // it takes four bytes.
  bytes.resize(2 * (text.size() + 1));
  char* out = bytes.data();
  *out++ = '\xFF';
  *out++ = '\xFE';
  // Low byte first, which is little-endian: 'A' (U+0041) becomes 41 00.
  for (QChar c : text) {
    const char16_t u = c.unicode();
    *out++ = static_cast<char>(u & 0xFF);
    *out++ = static_cast<char>(u >> 8);
  }

  // Name the real reason (a folder that cannot be made or written), not the
  // missing file that follows from it.
  const QString why = folders::WhyNotWritable(Path);
  // The message names the folder that is missing, or else the file's own folder.
  if (!why.isEmpty()) {
    const QString missing = folders::MissingFolder(Path);
    Error = folders::ReasonAt(why, missing.isEmpty() ? QFileInfo(Path).absolutePath() : missing);
    return false;
  }
  // QSaveFile writes to a temporary file and replaces the target only on commit.
  QSaveFile file(Path);
  if (!folders::OpenSaveFile(file)) {
    Error = file.errorString();
    return false;
  }
  // A short write or a failed commit discards the temporary file and keeps Error from the save
  // file.
  if (file.write(bytes) != bytes.size() || !file.commit()) {
    Error = file.errorString();
    file.cancelWriting();
    return false;
  }
  return true;
}
