/*
 * Builds a scrolling settings tab whose options are written straight into the global apConfig, and
 * drives the frame's map bar: map centring, fit-to-route or fit-to-track zoom, a favourites menu
 * and the version check. Map actions share one pattern: frame_.ExecQuery asks the page script a
 * question, then frame_.GetScriptLatLng reads the answer back, so the two calls must stay in that
 * order. Favourites live as text entries in apConfig->Favorites, read with ParseFavourite and
 * built with FavouriteText. Their menu is rebuilt from that list each time it opens. The map bar
 * belongs to the frame, so its buttons do nothing here until AttachMapBar has connected them.
 */
#include "Programpage.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <QMenu>
#include <QToolButton>

#include "Apconfig.h"
#include "Busycursor.h"
#include "Frmnewversion.h"
#include "Googlehtml.h"
#include "Httpclient.h"
#include "Servicewait.h"
#include "Mainframe.h"
#include "Textfmt.h"
#include "Uiservices.h"
#include "Utility.h"

using namespace uibuild;

namespace {
// Used only when the environment variable named by kMakerUrlVariable is unset or empty.
constexpr char kDefaultMakerUrl[] = "https://www.quorvex.com";
const QString kVersionCaption = QStringLiteral("Version check");
// Version replies are a few bytes; a host that does not answer is given up.
constexpr int kVersionTimeoutMs = 10000;
}  // namespace

QString MakerUrl() {
  QString url = qEnvironmentVariable(kMakerUrlVariable);
  if (url.isEmpty()) url = QString::fromLatin1(kDefaultMakerUrl);
  while (url.endsWith(QLatin1Char('/'))) url.chop(1);
  return url;
}

// Surrounding spaces are ignored and anything that does not parse falls back to 0. Values outside
// 1..65535 also give 0. For example, " 8080 " gives 8080, while "70000" and "abc" both give 0,
// which edProxyServerExit treats as having no port.
int ProxyPortFromText(const QString& text) {
  const int port = textfmt::StrToIntDef(text.trimmed(), 0);
  return port >= 1 && port <= 65535 ? port : 0;
}

// Index 1 maps to "de" and every other index to "en". CheckNewVersion applies the same index-1
// test to pick the dialog's language.
QString WebLanguage(int languageIndex) {
  return languageIndex == 1 ? QStringLiteral("de") : QStringLiteral("en");
}

TProgramPage::TProgramPage(TMainFrame& frame, QWidget* parent) : QWidget(parent), frame_(frame) {
  setObjectName(QStringLiteral("pgSetKVX"));
  // The page is taller than its tab at the default window size: it scrolls.
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("sbxProgramPage"));
  scroll->setFrameShape(QFrame::NoFrame);
  // Lets the body widget take the viewport's width, so with the horizontal bar off the page only
  // ever scrolls vertically.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  outer->addWidget(scroll);
  auto* body = new QWidget(scroll);
  scroll->setWidget(body);
  auto* page = new QVBoxLayout(body);
  // The panels are raised, centred and fill their background so that a colour set through the
  // palette, as SetPanelColour is used for, actually paints.
  auto colourPanel = [](QWidget* parent, const char* name, const QString& text) {
    auto* p = ClickLabel(parent, name, text);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Raised);
    p->setAlignment(Qt::AlignCenter);
    p->setAutoFillBackground(true);
    p->setMinimumSize(60, 22);
    return p;
  };

  grpPOIIcons = Group(this, "grpPOIIcons", QStringLiteral("POI Icons"));
  auto* icons = new QHBoxLayout(grpPOIIcons);
  imgPOI = Label(grpPOIIcons, "imgPOI", QString());
  imgPOI->setFixedSize(24, 24);
  pnlPOIColor = colourPanel(grpPOIIcons, "pnlPOIColor", tr("Color"));
  SetPanelColour(pnlPOIColor, Qt::white);
  btnGeneratePOIs = Button(grpPOIIcons, "btnGeneratePOIs", QStringLiteral("Generate Icons"));
  chkPOITrans = CheckBox(grpPOIIcons, "chkPOITrans", QStringLiteral("Transparent mode"));
  icons->addWidget(imgPOI);
  icons->addWidget(pnlPOIColor);
  icons->addWidget(btnGeneratePOIs);
  icons->addWidget(chkPOITrans);
  page->addWidget(grpPOIIcons);

  grpRoute = Group(this, "grpRoute", QStringLiteral("Route"));
  auto* route = new QGridLayout(grpRoute);
  chkAltChart = CheckBox(grpRoute, "chkAltChart", QStringLiteral("Altitude chart"));
  chkAltChartFollow = CheckBox(grpRoute, "chkAltChartFollow", QStringLiteral("Follow mode"));
  pnlAChartColor = colourPanel(grpRoute, "pnlAChartColor", tr("Color"));
  chkCenterPSel = CheckBox(grpRoute, "chkCenterPSel", QStringLiteral("Center selected point"));
  chkAutoZoom = CheckBox(grpRoute, "chkAutoZoom", QStringLiteral("AutoZoom"));
  route->addWidget(chkAltChart, 0, 0);
  route->addWidget(pnlAChartColor, 0, 1);
  route->addWidget(chkAltChartFollow, 1, 0);
  route->addWidget(chkCenterPSel, 2, 0);
  route->addWidget(chkAutoZoom, 3, 0);
  page->addWidget(grpRoute);

  grpTrack = Group(this, "grpTrack", QStringLiteral("Tracks"));
  auto* track = new QVBoxLayout(grpTrack);
  chkBoostMode = CheckBox(grpTrack, "chkBoostMode", QStringLiteral("BoostMode"));
  chkSepTrack = CheckBox(grpTrack, "chkSepTrack", QStringLiteral("Different Trackcolors "));
  chkTrackImpMode = CheckBox(grpTrack, "chkTrackImpMode", QStringLiteral("Auto select all entries"));
  chkTrackItems = CheckBox(grpTrack, "chkTrackItems", QStringLiteral("Trackpoint list"));
  for (QCheckBox* c : {chkBoostMode, chkSepTrack, chkTrackImpMode, chkTrackItems}) track->addWidget(c);
  page->addWidget(grpTrack);

  grpMisc = Group(this, "grpMisc", QStringLiteral("Misc"));
  auto* misc = new QVBoxLayout(grpMisc);
  chkVersion = CheckBox(grpMisc, "chkVersion", QStringLiteral("Check for new version at start"));
  misc->addWidget(chkVersion);
  page->addWidget(grpMisc);

  grpInternet = Group(this, "grpInternet", QStringLiteral("Internet"));
  auto* net = new QFormLayout(grpInternet);
  edProxyServer = Edit(grpInternet, "edProxyServer");
  edProxyPort = Edit(grpInternet, "edProxyPort");
  net->addRow(QStringLiteral("ProxyServer"), edProxyServer);
  net->addRow(QStringLiteral("ProxyPort"), edProxyPort);
  grpInternet->setVisible(false);
  page->addWidget(grpInternet);

  grpProduct = Group(this, "grpProduct", QStringLiteral("Product"));
  auto* product = new QGridLayout(grpProduct);
  lblProduct = Label(grpProduct, "lblProduct", QString());
  lblProducer = ClickLabel(grpProduct, "lblProducer", QString());
  lblVersion = Label(grpProduct, "lblVersion", QString());
  lblUpdates = ClickLabel(grpProduct, "lblUpdates", QStringLiteral("Updates"));
  lblFAQ = ClickLabel(grpProduct, "lblFAQ", QStringLiteral("FAQ"));
  lblOFAQ = ClickLabel(grpProduct, "lblOFAQ", QStringLiteral("Online FAQ"));
  btnVersionCheck = Button(grpProduct, "btnVersionCheck", QStringLiteral("Check version"));
  product->addWidget(lblProduct, 0, 0);
  product->addWidget(lblProducer, 1, 0);
  product->addWidget(lblVersion, 2, 0);
  product->addWidget(lblUpdates, 0, 1);
  product->addWidget(lblFAQ, 1, 1);
  product->addWidget(lblOFAQ, 2, 1);
  product->addWidget(btnVersionCheck, 3, 0, 1, 2);
  page->addWidget(grpProduct);
  // Keeps the groups packed at the top when the viewport is taller than their content.
  page->addStretch(1);

  // Each option goes into the settings at once; the ini file gets it at shutdown.
  const struct {
    QCheckBox* box;
    // A pointer to a bool member of ApConfig, so one lambda shape can serve every box, each
    // writing its own field.
    bool ApConfig::*field;
  } options[] = {{chkBoostMode, &ApConfig::Boostmode},   {chkTrackImpMode, &ApConfig::TrkImpMode},
                 {chkSepTrack, &ApConfig::SepTrack},     {chkAutoZoom, &ApConfig::AutoZoom},
                 {chkCenterPSel, &ApConfig::CenterPSel}, {chkVersion, &ApConfig::VersionCheck}};
  // clicked fires only on user interaction and not on setChecked from code, so loading saved
  // values into the boxes does not write them back.
  for (const auto& o : options)
    connect(o.box, &QCheckBox::clicked, this, [field = o.field](bool checked) { apConfig->*field = checked; });
  // Both edits share one handler, so leaving either field re-reads and stores the server and the
  // port together.
  connect(edProxyServer, &QLineEdit::editingFinished, this, &TProgramPage::edProxyServerExit);
  connect(edProxyPort, &QLineEdit::editingFinished, this, &TProgramPage::edProxyServerExit);
  connect(btnVersionCheck, &QPushButton::clicked, this, &TProgramPage::btnVersionCheckClick);
  connect(lblProducer, &TClickLabel::clicked, this, &TProgramPage::lblProducerClick);
  connect(lblFAQ, &TClickLabel::clicked, this, &TProgramPage::lblFAQClick);
}

// Replaces the English captions set in the constructor with texts from the language table. Widgets
// not listed here, such as the product links and the proxy rows, keep their constructor text.
void TProgramPage::ApplyLanguage() {
  btnGeneratePOIs->setText(Str(59));
  pnlPOIColor->setText(Str(28));
  pnlAChartColor->setText(Str(28));
  grpProduct->setTitle(Str(61));
  chkAltChart->setText(Str(62));
  chkAltChartFollow->setText(Str(63));
  grpRoute->setTitle(Str(2));
  grpTrack->setTitle(Str(3));
  chkAutoZoom->setText(Str(68));
  chkSepTrack->setText(Str(66));
  chkBoostMode->setText(Str(64));
  chkTrackItems->setText(Str(67));
  chkTrackImpMode->setText(Str(65));
  chkCenterPSel->setText(Str(69));
  chkVersion->setText(Str(70));
}

// Each call adds another set of connections, so calling it twice would run every handler twice per
// click.
void TProgramPage::AttachMapBar() {
  const TMapBar bar = frame_.MapBar();
  connect(bar.btnRefresh, &QToolButton::clicked, this, &TProgramPage::btnRefreshClick);
  connect(bar.btnGetZoomLevel, &QToolButton::clicked, this, &TProgramPage::btnGetZoomLevelClick);
  connect(bar.btnSetHome, &QToolButton::clicked, this, &TProgramPage::btnSetHomeClick);
  connect(bar.btnFav, &QToolButton::clicked, this, &TProgramPage::btnFavClick);
  connect(bar.mnuFav, &QMenu::aboutToShow, this, &TProgramPage::mnuFavPopup);
  connect(bar.mnuFavAdd, &QAction::triggered, this, &TProgramPage::mnuFavAddClick);
}

// ----------------------------------------------------------------------------
// options and proxy

void TProgramPage::edProxyServerExit() {
  apConfig->SetProxyServer(edProxyServer->text());
  // An invalid port is stored as 0, which the check below reads as an incomplete proxy.
  apConfig->ProxyPort = ProxyPortFromText(edProxyPort->text());
  // Half a proxy leaves the client with the one it has.
  if (!apConfig->ProxyServer.isEmpty() && apConfig->ProxyPort != 0)
    frame_.HGoogleProxy = {apConfig->ProxyServer, apConfig->ProxyPort, true};
}

// ----------------------------------------------------------------------------
// map bar

bool TProgramPage::TakeMapCenter(bool asHome) {
  // Returns false without touching any stored centre when no page is readable or its answer cannot
  // be read. With asHome set, the page is asked for setCenter(true) and the result also becomes
  // the saved home in apConfig.
  if (!frame_.PageReadable()) return false;
  frame_.ExecQuery(asHome ? QStringLiteral("setCenter(true)") : QStringLiteral("setCenter()"));
  double lat = 0, lng = 0;
  if (!frame_.GetScriptLatLng(lat, lng)) return false;
  // The static centre is what the next written map page opens on.
  TGoogleHtml::MapCenterLat = lat;
  TGoogleHtml::MapCenterLng = lng;
  if (asHome) {
    apConfig->Lat = lat;
    apConfig->Lon = lng;
  }
  return true;
}

// The result is ignored, so a failed read leaves the home unchanged without any message.
void TProgramPage::btnSetHomeClick() { TakeMapCenter(true); }

// The next page opens where this one shows; the home stays. Without a page
// that has loaded (the last load failed) the stored centre stays, and the
// page is written and loaded all the same: that is how the map comes back.
void TProgramPage::btnRefreshClick() {
  TakeMapCenter(false);
  frame_.RefreshMap(0.0, 1.0);
}

void TProgramPage::btnGetZoomLevelClick() {
  // Only route and track modes have a fit-to script; any other mode returns before the busy cursor
  // appears.
  if (frame_.Mode == omRoute)
    frame_.ExecScript(QStringLiteral("setMapToRoute()"));
  else if (frame_.Mode == omTrack)
    frame_.ExecScript(QStringLiteral("setMapToTrack()"));
  else
    return;
  // The busy cursor lasts for both reads and is restored when busy leaves scope, even if one of
  // them throws.
  BusyCursor busy;
  // Each read is guarded on its own, so a failing mode read still lets the zoom value be read, and
  // no exception leaves the slot.
  try {
    frame_.GetMapMode();
  } catch (...) {
  }
  try {
    frame_.GetZoomValue();
  } catch (...) {
  }
}

// ----------------------------------------------------------------------------
// favourites

void TProgramPage::btnFavClick() {
  const TMapBar bar = frame_.MapBar();
  // Opens the menu just under the button's bottom-left corner, mapped to screen coordinates.
  bar.mnuFav->popup(bar.btnFav->mapToGlobal(QPoint(0, bar.btnFav->height())));
}

// Runs on aboutToShow, so the menu's enabled states and items always match the favourites list at
// the moment of opening. The add limit matches the one checked in mnuFavAddClick.
void TProgramPage::mnuFavPopup() {
  const TMapBar bar = frame_.MapBar();
  const TSortedStringList& favs = apConfig->Favorites;
  bar.mnuFavAdd->setEnabled(favs.Count() < kMaxFavorites);
  bar.mnuFavDel->menuAction()->setEnabled(favs.Count() > 0);
  // The jump items of the last opening stand before the first separator.
  for (QAction* a : bar.mnuFav->actions()) {
    // actions() returns a copy of the list, so removing items from the menu does not disturb the
    // loop. deleteLater frees each old item once control returns to the event loop.
    if (a->isSeparator()) break;
    bar.mnuFav->removeAction(a);
    a->deleteLater();
  }
  bar.mnuFavDel->clear();
  // This is the separator or first fixed item. If the menu is empty, value(0) yields null and
  // insertAction then appends, so entry 0 still ends up first.
  QAction* before = bar.mnuFav->actions().value(0);
  for (int n = 0; n < favs.Count(); ++n) {
    // A name is shown as it is, "&" included.
    const QString name = ParseFavourite(favs[n]).Name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    auto* jump = new QAction(name, bar.mnuFav);
    jump->setObjectName(QStringLiteral("NewMenuItem_%1").arg(n));
    jump->setData(n);
    // The index is captured when the menu is built, so a jump or delete reaches the entry at that
    // position at click time. The bounds checks in the handlers cover a list that has shrunk since
    // then.
    connect(jump, &QAction::triggered, this, [this, n] { JumpToFavourite(n); });
    bar.mnuFav->insertAction(before, jump);
    QAction* del = bar.mnuFavDel->addAction(name);
    del->setObjectName(QStringLiteral("NewMenuItem2_%1").arg(n));
    del->setData(n);
    connect(del, &QAction::triggered, this, [this, n] { DeleteFavourite(n); });
  }
}

void TProgramPage::JumpToFavourite(int tag) {
  const TSortedStringList& favs = apConfig->Favorites;
  if (tag < 0 || tag >= favs.Count()) return;
  // An entry whose fields do not convert sends nothing.
  const Favourite fav = ParseFavourite(favs[tag]);
  if (!fav.Located) return;
  // The script text is setLatLng( followed by the FloatToQStr texts of Lat and Lng, separated by a
  // comma, then ). For example, Lat 52.5 and Lng 13.4 become the two texts of 52.5 and 13.4.
  frame_.ExecScript(QStringLiteral("setLatLng(") + textfmt::FloatToQStr(fav.Lat) + QLatin1Char(',') +
                    textfmt::FloatToQStr(fav.Lng) + QLatin1Char(')'));
}

void TProgramPage::DeleteFavourite(int tag) {
  // An out-of-range index is ignored. The menus pick up the shorter list the next time they open.
  if (tag >= 0 && tag < apConfig->Favorites.Count()) apConfig->Favorites.Delete(tag);
}

void TProgramPage::mnuFavAddClick() {
  TSortedStringList& favs = apConfig->Favorites;
  // The cheap checks come first, so a full list or an unreadable page never shows the name prompt.
  if (favs.Count() >= kMaxFavorites || !frame_.PageReadable()) return;
  frame_.ExecQuery(QStringLiteral("getCenter()"));
  double lat = 0, lng = 0;
  if (!frame_.GetScriptLatLng(lat, lng)) return;
  UiServices& ui = UiServices::Get();
  // The suggested name counts the current entries; with three stored it reads "Favorit3".
  // Cancelling yields no value and nothing is added.
  const std::optional<QString> name = ui.InputText(QStringLiteral("Adding new Favorit"), QStringLiteral("Favorit name"),
                                                   QStringLiteral("Favorit") + QString::number(favs.Count()));
  if (!name) return;
  // ";" separates the entry's fields.
  if (name->trimmed().isEmpty() || name->contains(QLatin1Char(';'))) {
    ui.MessageBox(tr("A favourite needs a name without \";\"."), QStringLiteral("Adding new Favorit"),
                  UiServices::Icon::Error);
    return;
  }
  favs.Add(FavouriteText(*name, lat, lng));
}

// ----------------------------------------------------------------------------
// version check and the maker's pages

void TProgramPage::btnVersionCheckClick() { CheckNewVersion(false); }

// With silent set, failure messages and the "no new version" message are suppressed, but a newer
// version still opens its dialog.
void TProgramPage::CheckNewVersion(bool silent) {
  HttpRequest request = frame_.HGoogleRequest(MakerUrl() + QLatin1String(kVersionFilePath));
  request.timeoutMs = kVersionTimeoutMs;
  const HttpReply reply = WaitForService(frame_, tr("Waiting for the version check ..."), request);
  UiServices& ui = UiServices::Get();
  // A check that learnt nothing must not say there is nothing new.
  const VersionReply version = reply.ok ? ParseVersionReply(reply.body) : VersionReply{};
  QString problem = version.Problem;
  // A transport failure overrides any parse problem, and an empty error text is reported as "no
  // reply".
  if (!reply.ok) problem = reply.error.isEmpty() ? tr("no reply") : reply.error;
  if (!problem.isEmpty()) {
    if (!silent)
      ui.MessageBox(tr("The version check failed: %1").arg(problem), kVersionCaption, UiServices::Icon::Error);
    return;
  }
  // A newer build without a name still shows the window.
  if (version.NewerThan(frame_.BuildNumber)) {
    TFormNewVersion dialog(frame_.FrameWindow());
    dialog.SetVersion(version.Name, frame_.LanguageIndex() == 1);
    ui.ExecDialog(dialog);
    return;
  }
  if (!silent) ui.MessageBox(QStringLiteral("No new version available!"), kVersionCaption, UiServices::Icon::Information);
}

// Opens the maker's root page, passing along the product group's title, which after ApplyLanguage
// is the translated text.
void TProgramPage::lblProducerClick() { OpenWebPage(MakerUrl(), grpProduct->title()); }

// With language index 0 the link is the maker URL followed by
// /faq/index.php?sid=17131&lang=en&action=show.
void TProgramPage::lblFAQClick() {
  OpenWebPage(MakerUrl() + QStringLiteral("/faq/index.php?sid=17131&lang=") + WebLanguage(frame_.LanguageIndex()) +
                  QStringLiteral("&action=show"),
              grpProduct->title());
}
