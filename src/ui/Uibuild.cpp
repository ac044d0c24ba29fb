/*
 * Builds the program's widgets and dialogs: small factories create a control under a parent and
 * give it the object name passed in, and report lists are set up over a tree or a table view. Two
 * event filters are each created once, owned by the application object and shared by every window:
 * one sizes a framed window each time it is shown, the other makes Return and Enter click the
 * focused button. Column fitting and title widths read the header's model, style and font, so they
 * need the view to have its model already.
 */
#include "Uibuild.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

#include "Stringtable.h"

namespace uibuild {

// With no string table loaded, every number gives "0" rather than an empty text.
QString Str(int n) { return strTable ? strTable->GetString(n) : QStringLiteral("0"); }

QString JoinList(const QStringList& items) {
  //: Put between the items of a list inside a sentence ("a, b, c").
  return items.join(QCoreApplication::translate("uibuild", ", "));
}

// Only top-level ranges count. Rows from overlapping ranges are merged, sorted and made unique, so
// ranges 3..5 and 4..6 give 3, 4, 5, 6.
std::vector<int> SelectedRows(const QItemSelectionModel& selection) {
  std::vector<int> rows;
  for (const QItemSelectionRange& range : selection.selection())
    if (!range.parent().isValid())
      for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(row);
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

// Expects deleted in ascending order, as SelectedRows gives it, and the rows already removed from
// the model. The current index moves without changing the selection (NoUpdate).
void SetCurrentAfterDelete(QAbstractItemView& view, const std::vector<int>& deleted) {
  const QAbstractItemModel* model = view.model();
  if (deleted.empty() || !model || !view.selectionModel()) return;
  const int rows = model->rowCount();
  if (rows == 0) return;
  // The last deleted row plus one, less the count, is where the first row after it now sits.
  // Deleting 2, 3 and 7 of 10 rows gives 7 + 1 - 3 = 5, where old row 8 now is. Deleting row 9 of
  // 10 gives 9, which is clamped to 8, the new last row.
  const int next = std::min(deleted.back() + 1 - static_cast<int>(deleted.size()), rows - 1);
  view.selectionModel()->setCurrentIndex(model->index(std::max(next, 0), 0), QItemSelectionModel::NoUpdate);
}

QString CancelledText() {
  //: Status bar: the user cancelled the device transfer or command
  return QCoreApplication::translate("Devicepages", "Cancelled");
}

QToolButton* ToolButton(QWidget* parent, const char* name, bool checkable) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setCheckable(checkable);
  b->setAutoRaise(true);
  return b;
}

QLabel* Label(QWidget* parent, const char* name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

TClickLabel* ClickLabel(QWidget* parent, const char* name, const QString& text) {
  auto* l = new TClickLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setCursor(Qt::PointingHandCursor);
  return l;
}

// The label emits clicked only when the left button is released inside it, so pressing and then
// dragging off the label clicks nothing.
void TClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

QCheckBox* CheckBox(QWidget* parent, const char* name, const QString& text) {
  auto* c = new QCheckBox(text, parent);
  c->setObjectName(QString::fromLatin1(name));
  return c;
}

QGroupBox* Group(QWidget* parent, const char* name, const QString& text) {
  auto* g = new QGroupBox(text, parent);
  g->setObjectName(QString::fromLatin1(name));
  return g;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

QComboBox* DropDownList(QWidget* parent, const char* name) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setEditable(false);
  return c;
}

QLineEdit* Edit(QWidget* parent, const char* name, bool readOnly) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setReadOnly(readOnly);
  return e;
}

QAction* MenuItem(QMenu* menu, const char* name, const QString& text) {
  QAction* a = menu->addAction(text);
  a->setObjectName(QString::fromLatin1(name));
  return a;
}

QAction* Separator(QMenu* menu, const char* name) {
  QAction* a = menu->addSeparator();
  a->setObjectName(QString::fromLatin1(name));
  return a;
}

namespace {

// The width a column needs to show its whole title.
int TitleWidth(const QHeaderView* header, int column) {
  // The header's own margin on both sides, plus six pixels more.
  const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 6;
  const QString title = header->model()->headerData(column, header->orientation(), Qt::DisplayRole).toString();
  return header->fontMetrics().horizontalAdvance(title) + margin;
}

}  // namespace

// Sections are only widened, never narrowed. The fit runs now and again whenever the model changes
// its horizontal titles, so titles changed later still fit.
void KeepTitlesWhole(QHeaderView* header) {
  auto fit = [header](int first, int last) {
    if (!header->model()) return;
    // The changed range is clamped to the sections that exist, and hidden sections keep their
    // size.
    last = std::min(last, header->count() - 1);
    for (int c = std::max(first, 0); c <= last; ++c) {
      if (header->isSectionHidden(c)) continue;
      const int need = TitleWidth(header, c);
      if (header->sectionSize(c) < need) header->resizeSection(c, need);
    }
  };
  QObject::connect(header->model(), &QAbstractItemModel::headerDataChanged, header,
                   [fit](Qt::Orientation o, int first, int last) {
                     if (o == Qt::Horizontal) fit(first, last);
                   });
  fit(0, header->count() - 1);
}

// Each visible column gets the largest of its contents plus four, the header's size hint and its
// whole title. With widenOnly, a column already wider than that keeps its width.
void FitColumns(QAbstractItemView* view, QHeaderView* header, bool widenOnly) {
  if (!view || !header || !header->model()) return;
  // A stretched last column would take what is left, down to a sliver.
  header->setStretchLastSection(false);
  for (int c = 0; c < header->count(); ++c) {
    if (header->isSectionHidden(c)) continue;
    const int need = std::max({view->sizeHintForColumn(c) + 4, header->sectionSizeHint(c), TitleWidth(header, c)});
    if (!widenOnly || header->sectionSize(c) < need) header->resizeSection(c, need);
  }
}

namespace {

// Every cell of a row asks for the row's tallest cell: a list measures a row
// by the columns in view, so with the list scrolled sideways past the turn
// pictures the rows would shrink below them.
class WholeRowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Width comes from the cell's own column; height is the tallest of all the row's cells under the
  // same parent.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QAbstractItemModel* model = index.model();
    if (!model) return size;
    for (int c = 0; c < model->columnCount(index.parent()); ++c)
      if (c != index.column())
        size.setHeight(std::max(size.height(), QStyledItemDelegate::sizeHint(option, index.siblingAtColumn(c)).height()));
    return size;
  }
};

// One overload for each kind of view picks its column header, so SetUpReport can serve both.
QHeaderView* ColumnHeader(QTreeWidget* lv) { return lv->header(); }
QHeaderView* ColumnHeader(QTableView* lv) { return lv->horizontalHeader(); }

// What both kinds of report list share: whole-row selection, read only,
// the given column widths (0 hides a column), titles kept whole.
template <class View>
void SetUpReport(View* lv, const char* name, const QList<int>& widths, int columns, bool multiSelect) {
  lv->setObjectName(QString::fromLatin1(name));
  lv->setSelectionBehavior(QAbstractItemView::SelectRows);
  lv->setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection
                                   : QAbstractItemView::SingleSelection);
  lv->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Wide columns scroll; they do not widen the page.
  lv->setMinimumWidth(120);
  // A width of 0 hides the column, a positive one sets it, and a negative one leaves the view's
  // default. Widths past the column count are ignored.
  for (int i = 0; i < widths.size() && i < columns; ++i) {
    if (widths[i] == 0)
      lv->setColumnHidden(i, true);
    else if (widths[i] > 0)
      lv->setColumnWidth(i, widths[i]);
  }
  KeepTitlesWhole(ColumnHeader(lv));
}


}  // namespace

// With uniform row heights the view measures one row for all of them; the delegate makes that row
// ask for its tallest cell.
QTreeWidget* ListView(QWidget* parent, const char* name, const QStringList& columns,
                      const QList<int>& widths, bool multiSelect) {
  auto* lv = new QTreeWidget(parent);
  lv->setRootIsDecorated(false);
  lv->setUniformRowHeights(true);
  lv->setAllColumnsShowFocus(true);
  lv->setHeaderLabels(columns);
  lv->setItemDelegate(new WholeRowDelegate(lv));
  SetUpReport(lv, name, widths, int(columns.size()), multiSelect);
  return lv;
}

// The last column stretches here, but FitColumns turns the stretch off for any view it is called
// on.
QTableView* TableView(QWidget* parent, const char* name, QAbstractItemModel* model,
                      const QList<int>& widths, bool multiSelect) {
  auto* lv = new QTableView(parent);
  lv->setModel(model);
  lv->setShowGrid(true);
  lv->setWordWrap(false);
  lv->verticalHeader()->hide();
  // One fixed row height: the view never measures its rows.
  lv->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // One text line plus four pixels.
  lv->verticalHeader()->setDefaultSectionSize(lv->fontMetrics().height() + 4);
  lv->horizontalHeader()->setHighlightSections(false);
  lv->horizontalHeader()->setStretchLastSection(true);
  lv->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  SetUpReport(lv, name, widths, model->columnCount(), multiSelect);
  return lv;
}

// The label and the buttons are reparented into a new widget: the label on top, the buttons below
// in a row pushed to the left by the stretch.
QWidget* SideGroup(QWidget* parent, QLabel* label, const QList<QWidget*>& buttons) {
  auto* w = new QWidget(parent);
  auto* col = new QVBoxLayout(w);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(2);
  label->setParent(w);
  col->addWidget(label);
  auto* row = new QHBoxLayout;
  row->setSpacing(2);
  for (QWidget* b : buttons) {
    b->setParent(w);
    row->addWidget(b);
  }
  row->addStretch(1);
  col->addLayout(row);
  return w;
}

QToolButton* PageTool(QWidget* parent, const char* name, const QString& text) {
  auto* b = ToolButton(parent, name);
  b->setText(text);
  b->setIconSize(QSize(32, 32));
  b->setToolButtonStyle(Qt::ToolButtonIconOnly);
  return b;
}

// A null icon shows the text instead. An empty text falls back to the accessible name, so the
// button never shows blank.
void SetPicture(QToolButton* button, const QIcon& icon) {
  button->setIcon(icon);
  button->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
  if (button->text().isEmpty()) button->setText(button->accessibleName());
}

void SetPanelColour(QLabel* panel, const QColor& colour) {
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, colour);
  // Perceived brightness (ITU-R BT.601 weights).
  const int brightness = (299 * colour.red() + 587 * colour.green() + 114 * colour.blue()) / 1000;
  palette.setColor(QPalette::WindowText, brightness < 128 ? Qt::white : Qt::black);
  panel->setPalette(palette);
}

namespace {

// A window property set by DialogFrame; FrameGuard leaves windows that have it resizable.
constexpr char kSizeable[] = "trevikSizeableFrame";

// Sizes a window as it is shown, once its texts are in the language chosen:
// a fixed one at what it has or its contents ask for, every one at least as
// wide as its caption.
class FrameGuard : public QObject {
 public:
  using QObject::QObject;

 protected:
  // This runs on every Show. A fixed window takes the larger of its current size and its size
  // hint, widened to its caption, so it never shrinks when shown again.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      auto* window = static_cast<QWidget*>(watched);
      const int need = CaptionWidth(window->windowTitle());
      if (window->property(kSizeable).toBool()) {
        if (window->minimumWidth() < need) window->setMinimumWidth(need);
      } else {
        QSize size = window->size().expandedTo(window->sizeHint());
        size.setWidth(std::max(size.width(), need));
        window->setFixedSize(size);
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

// Return and Enter on the focused button click it.
class ReturnClicks : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      // The keypad flag is dropped, so the keypad's Enter counts like the main Return key.
      const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
      auto* button = qobject_cast<QAbstractButton*>(watched);
      if (button && mods == Qt::NoModifier && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        if (button->isEnabled()) button->click();
        // The key is consumed even when the button is disabled, so it never reaches the dialog.
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

// Only buttons that exist at the time of the call get the filter. Clearing auto-default keeps a
// dialog from choosing its own default button for Return.
void NoDefaultButton(QWidget* dialog) {
  static ReturnClicks* clicks = new ReturnClicks(qApp);
  for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
    // A dialog makes its first auto-default button the default one.
    if (auto* push = qobject_cast<QPushButton*>(button)) {
      push->setAutoDefault(false);
      push->setDefault(false);
    }
    button->installEventFilter(clicks);
  }
}

// A tool window gets Qt::Tool and every other frame Qt::Dialog; only SizeableDialog sets the
// sizeable property.
void DialogFrame(QWidget* window, Frame frame) {
  // Without CustomizeWindowHint Qt hands the desktop its default buttons.
  window->setWindowFlags((frame == Frame::ToolWindow ? Qt::Tool : Qt::Dialog) | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  window->setProperty(kSizeable, frame == Frame::SizeableDialog);
  static FrameGuard* guard = new FrameGuard(qApp);
  window->installEventFilter(guard);
}

int CaptionWidth(const QString& caption) {
  // Title bars use a bold face, often larger than the window's; the icon and
  // the buttons beside the title take about a hundred pixels.
  QFont font = QApplication::font();
  // The caption font is estimated from the application font, made bold and 15% larger in whichever
  // unit, points or pixels, that font sets.
  font.setBold(true);
  if (font.pointSizeF() > 0)
    font.setPointSizeF(font.pointSizeF() * 1.15);
  else if (font.pixelSize() > 0)
    font.setPixelSize(font.pixelSize() * 115 / 100);
  // 110 pixels are added for the icon and the title-bar buttons.
  return QFontMetrics(font).horizontalAdvance(caption) + 110;
}

}  // namespace uibuild
