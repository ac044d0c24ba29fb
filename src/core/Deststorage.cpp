/*
 * Keeps the destination store: category names and, for each category, a group of sub-category
 * names, plus the active and the removed destinations, each list owning its items. NameList holds
 * names in order with a hash from each name to its positions and, on demand, a second hash from
 * names cut to a field width. DestItemList orders items by a rising sequence number, so an item's
 * position is found by binary search, and indexes them by title. Deleting an active destination
 * moves it to the removed list without its category numbers.
 */
#include "Deststorage.h"

#include "Utility.h"

#include <algorithm>

DestStorage destStorage;

namespace {

// Category and sub-category names: a limit of 0 means no cut.
QString CutName(const QString& name) {
  QString cut = name;
  TruncateString(cut, MAX_CATEGORY_LEN);
  return cut;
}

template <class T>
void EraseValue(std::vector<T>& v, const T& value) {
  // Removes the first equal element; the value must be present, since erasing the end() that
  // std::find returns on a miss is undefined.
  v.erase(std::find(v.begin(), v.end(), value));
}

}  // namespace

// --- NameList ---------------------------------------------------------------

int NameList::Locate(const QString& name) const {
  // Each bucket keeps its positions in rising order, so with duplicate names the lowest position
  // wins; -1 when the name is absent.
  const auto it = positions_.constFind(name);
  return it == positions_.cend() ? -1 : it->front();
}

// The cut index is built lazily for one width and rebuilt whenever another width is asked for. It
// holds only names longer than that width, and the returned pointer points into it, so keep it
// only while the list is unchanged.
const std::vector<int>* NameList::CutFrom(const QString& cut, int width) const {
  // A name longer than the field is no cut of anything.
  if (width <= 0 || cut.size() > width) return nullptr;
  if (cutWidth_ != width) {
    cuts_.clear();
    cutWidth_ = width;
    for (int i = 0; i < Size(); ++i) IndexCut(i);
  }
  const auto it = cuts_.constFind(cut);
  return it == cuts_.cend() ? nullptr : &*it;
}

void NameList::IndexCut(int i) const {
  // A name that fits its field is found by its whole text.
  const QString& name = names_[static_cast<std::size_t>(i)];
  if (name.size() <= cutWidth_) return;
  QString cut = name;
  TruncateString(cut, cutWidth_);
  // Positions are pushed in rising order, both by the full rebuild and by Append, so each cut
  // bucket stays sorted.
  cuts_[cut].push_back(i);
}

// Duplicates are allowed: each gets its own position, appended last in its bucket since it is the
// highest; the cut index is updated only while one is built.
int NameList::Append(const QString& name) {
  const int i = Size();
  names_.push_back(name);
  positions_[name].push_back(i);
  if (cutWidth_ > 0) IndexCut(i);
  return i;
}

void NameList::Rename(int i, const QString& name) {
  QString& current = names_[static_cast<std::size_t>(i)];
  if (current == name) return;
  cutWidth_ = 0;
  cuts_.clear();
  auto old = positions_.find(current);
  EraseValue(*old, i);
  if (old->empty()) positions_.erase(old);
  auto& bucket = positions_[name];
  // The cut index is dropped rather than patched, and the sorted insert keeps Locate on the lowest
  // position: renaming 0 of A, B, A to B leaves A [2] and B [0, 1].
  bucket.insert(std::lower_bound(bucket.begin(), bucket.end(), i), i);
  current = name;
}

void NameList::Clear() {
  names_.clear();
  positions_.clear();
  cutWidth_ = 0;
  cuts_.clear();
}

// --- DestItemList -----------------------------------------------------------

DestItemList::~DestItemList() = default;

DestItem* DestItemList::Locate(const QString& title) const {
  const auto it = byTitle_.constFind(title);
  return it == byTitle_.cend() ? nullptr : it->front();
}

// Returns -1 for null or an item of another list; otherwise items_ is sorted by seq_, since Append
// adds only rising numbers at the end and removals keep order, so lower_bound lands on the item
// itself.
int DestItemList::IndexOf(const DestItem* item) const {
  if (!item || item->list_ != this) return -1;
  const auto pos = std::lower_bound(
      items_.begin(), items_.end(), item->seq_,
      [](const std::unique_ptr<DestItem>& p, std::uint64_t seq) { return p->seq_ < seq; });
  return static_cast<int>(pos - items_.begin());
}

// nextSeq_ is not reset by Clear, so sequence numbers stay unique and rising for the list's whole
// life.
void DestItemList::Append(std::unique_ptr<DestItem> item) {
  ++revision_;
  item->list_ = this;
  item->seq_ = nextSeq_++;
  Index(item.get());
  items_.push_back(std::move(item));
}

// Precondition: the item belongs to this list and its Title is still the one it is indexed under,
// because Unindex finds its bucket by Title.
std::unique_ptr<DestItem> DestItemList::Take(DestItem* item) {
  const auto pos = std::lower_bound(
      items_.begin(), items_.end(), item->seq_,
      [](const std::unique_ptr<DestItem>& p, std::uint64_t seq) { return p->seq_ < seq; });
  std::unique_ptr<DestItem> taken = std::move(*pos);
  items_.erase(pos);
  ++revision_;
  Unindex(item);
  item->list_ = nullptr;
  return taken;
}

void DestItemList::Clear() {
  ++revision_;
  items_.clear();
  byTitle_.clear();
}

// upper_bound by seq keeps each title bucket in append order, so Locate's front item is the
// oldest.
void DestItemList::Index(DestItem* item) {
  auto& bucket = byTitle_[item->Title];
  const auto later = std::upper_bound(
      bucket.begin(), bucket.end(), item->seq_,
      [](std::uint64_t seq, const DestItem* p) { return seq < p->seq_; });
  bucket.insert(later, item);
}

void DestItemList::Unindex(DestItem* item) {
  auto it = byTitle_.find(item->Title);
  EraseValue(*it, item);
  if (it->empty()) byTitle_.erase(it);
}

// Called after the item's Title has changed, with the title it was indexed under.
void DestItemList::Retitle(DestItem* item, const QString& oldTitle) {
  auto it = byTitle_.find(oldTitle);
  EraseValue(*it, item);
  if (it->empty()) byTitle_.erase(it);
  Index(item);
}

// --- DestStorage ------------------------------------------------------------

DestStorage::~DestStorage() { ClearAll(); }

const DefaultCategory defaultCategories[8] = {
    {"Cafe/Hotel", "Fast Food"}, {"Service", "ATM"},        {"Culture", "Antiguity"},
    {"Leisure", "Amusement Park"}, {"Sports", "Golf course"}, {"Store", "Electrical"},
    {"Transport", "Airport"},    {"Navigation", "Bridge"}};

// A null subCategory matches on the category alone; otherwise both names must equal one of the
// pairs.
bool IsDefaultCategory(const QString& category, const QString* subCategory) {
  for (const DefaultCategory& d : defaultCategories)
    if (category == QLatin1String(d.category) && (!subCategory || *subCategory == QLatin1String(d.subCategory)))
      return true;
  return false;
}

// Each list's size goes in before its entries, so moving an entry across a boundary changes the
// hash; removed destinations are not part of it.
std::uint64_t DestStorage::Fingerprint() const {
  ContentHash h;
  h.Value(categories_.Size());
  for (int c = 0; c < categories_.Size(); ++c) {
    h.Text(categories_.At(c));
    const NameList& group = groups_[static_cast<std::size_t>(c)];
    h.Value(group.Size());
    for (int s = 0; s < group.Size(); ++s) h.Text(group.At(s));
  }
  h.Value(active_.size());
  for (const auto& d : active_) {
    h.Text(d->Title).Text(d->Info);
    h.Value(d->Category).Value(d->SubCategory).Value(d->Latitude).Value(d->Longitude);
  }
  return h.Result();
}

// The cut fallback finds a name stored in cut form when the same long name is offered again.
int DestStorage::LocateOrCut(const NameList& names, const QString& name) const {
  const int exact = names.Locate(name);
  return exact >= 0 ? exact : names.Locate(CutName(name));
}

int DestStorage::AddCategory(const QString& name) {
  const int found = LocateOrCut(categories_, name);
  if (found >= 0) return found;
  // The group is added before the name so that groups_ stays parallel to categories_: position i
  // of one belongs to position i of the other.
  groups_.emplace_back();
  return categories_.Append(CutName(name));
}

int DestStorage::FindCategory(const QString& name) const { return categories_.Locate(name); }

std::optional<QString> DestStorage::GetCategory(int index) const {
  if (index < 0 || index >= categories_.Size()) return std::nullopt;
  return categories_.At(index);
}

bool DestStorage::RenameCategory(const QString& oldName, const QString& newName) {
  return RenameCategoryAt(categories_.Locate(oldName), newName);
}

// The new name is not checked against the others; two categories may then share a name, and Locate
// returns the lower position.
bool DestStorage::RenameCategoryAt(int index, const QString& newName) {
  if (index < 0 || index >= CategoryCount()) return false;
  categories_.Rename(index, CutName(newName));
  return true;
}

bool DestStorage::FirstCategory() {
  if (categories_.Size() == 0) return false;
  categoryCursor_ = 0;
  return true;
}

std::optional<QString> DestStorage::NextCategory() {
  if (categoryCursor_ < 0 || categoryCursor_ >= categories_.Size()) return std::nullopt;
  return categories_.At(categoryCursor_++);
}

int DestStorage::AddSubCategory(int category, const QString& name) {
  if (category < 0 || category >= CategoryCount()) return -1;
  NameList& group = groups_[static_cast<std::size_t>(category)];
  const int found = LocateOrCut(group, name);
  if (found >= 0) return found;
  return group.Append(CutName(name));
}

int DestStorage::AddSubCategoryByName(const QString& categoryName, const QString& name) {
  const int category = LocateOrCut(categories_, categoryName);
  return category < 0 ? -1 : AddSubCategory(category, name);
}

// SubCategoryCount gives 0 for an invalid category, so this one test rejects both a bad category
// and a bad sub-category.
std::optional<QString> DestStorage::GetSubCategory(int category, int subCategory) const {
  if (subCategory < 0 || subCategory >= SubCategoryCount(category)) return std::nullopt;
  return groups_[static_cast<std::size_t>(category)].At(subCategory);
}

bool DestStorage::RenameSubCategory(const QString& categoryName, const QString& oldName,
                                    const QString& newName) {
  const int category = categories_.Locate(categoryName);
  if (category < 0) return false;
  return RenameSubCategoryAt(category, groups_[static_cast<std::size_t>(category)].Locate(oldName),
                             newName);
}

bool DestStorage::RenameSubCategoryAt(int category, int subCategory, const QString& newName) {
  if (subCategory < 0 || subCategory >= SubCategoryCount(category)) return false;
  groups_[static_cast<std::size_t>(category)].Rename(subCategory, CutName(newName));
  return true;
}

int DestStorage::SubCategoryCount(int category) const {
  if (category < 0 || category >= CategoryCount()) return 0;
  return groups_[static_cast<std::size_t>(category)].Size();
}

// One cursor serves every category: call FirstSubCategory for the category that NextSubCategory
// will then walk.
bool DestStorage::FirstSubCategory(int category) {
  if (SubCategoryCount(category) == 0) return false;
  subCategoryCursor_ = 0;
  return true;
}

std::optional<QString> DestStorage::NextSubCategory(int category) {
  if (subCategoryCursor_ >= SubCategoryCount(category)) return std::nullopt;
  return groups_[static_cast<std::size_t>(category)].At(subCategoryCursor_++);
}

// On success the item is moved out and the caller's pointer is null; on a duplicate title the
// caller keeps ownership. Empty titles are not refused here.
DestResult DestStorage::AddItem(DestList list, std::unique_ptr<DestItem>& item) {
  if (!item) return drNullItem;
  DestItemList& items = ListOf(list);
  if (items.Locate(item->Title)) return drDuplicateTitle;
  items.Append(std::move(item));
  return drOk;
}

DestResult DestStorage::DeleteItem(DestList list, const QString& title) {
  if (title.isEmpty()) return drEmptyTitle;
  DestItemList& items = ListOf(list);
  DestItem* found = items.Locate(title);
  if (!found) return drNotFound;
  std::unique_ptr<DestItem> item = items.Take(found);
  // An active destination moves to the removed list with no category; one taken from the removed
  // list is destroyed when item goes out of scope.
  if (list == dlActive) {
    item->Category = -1;
    item->SubCategory = -1;
    removed_.Append(std::move(item));
  }
  return drOk;
}

int DestStorage::DeleteItems(DestList list, const std::vector<DestItem*>& items) {
  DestItemList& from = ListOf(list);
  // Tagging through IndexOf ignores nulls and items of other lists, and a destination listed twice
  // is tagged and counted once. Every other item of the list must have Tagged false on entry, or
  // it is taken too.
  for (DestItem* item : items)
    if (from.IndexOf(item) >= 0) item->Tagged = true;
  auto taken = from.TakeIf([](const DestItem& d) { return d.Tagged; });
  for (auto& item : taken) {
    item->Tagged = false;
    if (list == dlActive) {
      item->Category = -1;
      item->SubCategory = -1;
      removed_.Append(std::move(item));
    }
  }
  // Items taken from the removed list were not moved out, so they are destroyed with taken; the
  // count covers both lists.
  return static_cast<int>(taken.size());
}

DestItem* DestStorage::FindItem(DestList list, const QString& title) const {
  if (title.isEmpty()) return nullptr;
  return ListOf(list).Locate(title);
}

// cond is changed in the caller too, being passed by reference; on an empty list nothing is stored
// and the previous search stays.
bool DestStorage::FindFirst(DestList list, Find_Cond& cond) {
  // Removed destinations have no category any more.
  if (list != dlActive) cond.Flags &= ~(fcCategory | fcSubCategory);
  if (ListOf(list).empty()) return false;
  search_ = cond;
  searchCursor_ = 0;
  return true;
}

// Must be given the list passed to FindFirst, since searchCursor_ indexes into it; null once the
// list is exhausted.
DestItem* DestStorage::FindNext(DestList list) {
  const DestItemList& items = ListOf(list);
  while (searchCursor_ < items.size()) {
    DestItem* item = items.at(searchCursor_++);
    if (Matches(search_, *item)) return item;
  }
  return nullptr;
}

// Each flag clears when its test passes, so every set flag must pass: with fcTitle and fcCategory,
// a matching title but another category leaves fcCategory and gives false. Flags of 0 match
// everything, and an empty text is contained in any string.
bool DestStorage::Matches(const Find_Cond& cond, const DestItem& item) {
  std::int32_t open = cond.Flags;
  if ((open & fcTitle) && item.Title.contains(cond.TitleText)) open &= ~fcTitle;
  if ((open & fcInfo) && item.Info.contains(cond.InfoText)) open &= ~fcInfo;
  if ((open & fcCategory) && item.Category == cond.Category) open &= ~fcCategory;
  if ((open & fcSubCategory) && item.SubCategory == cond.SubCategory) open &= ~fcSubCategory;
  return open == 0;
}

void DestStorage::ClearAll() {
  const int count = CategoryCount();
  // Only active destinations whose category number lies inside the current categories are erased;
  // those with -1 or a number outside the range stay.
  active_.EraseIf([count](const DestItem& d) { return d.Category >= 0 && d.Category < count; });
  removed_.Clear();
  categories_.Clear();
  groups_.clear();
  categoryCursor_ = 0;
  subCategoryCursor_ = 0;
}

// Takes the other store's categories with every active destination, whose category numbers keep
// their meaning because the name lists come along; both stores' removed destinations are
// discarded.
void DestStorage::ReplaceWith(DestStorage& other) {
  if (&other == this) return;
  active_.Clear();
  removed_.Clear();
  categories_ = std::move(other.categories_);
  groups_ = std::move(other.groups_);
  other.categories_.Clear();
  other.groups_.clear();
  for (auto& item : other.active_.TakeIf([](const DestItem&) { return true; }))
    active_.Append(std::move(item));
  other.ClearAll();
  categoryCursor_ = subCategoryCursor_ = 0;
  searchCursor_ = 0;
}

void DestStorage::MergeFrom(DestStorage& other) {
  if (&other == this) return;
  // Category and sub-category positions of `other` mapped to ours.
  std::vector<int> categoryMap(static_cast<std::size_t>(other.CategoryCount()));
  std::vector<std::vector<int>> subMap(categoryMap.size());
  for (int c = 0; c < other.CategoryCount(); ++c) {
    // Existing positions are reused for an exact or cut match, else new ones are made: with ours
    // Sports, Store and theirs Store, categoryMap[0] is 1.
    const int mine = AddCategory(other.categories_.At(c));
    categoryMap[static_cast<std::size_t>(c)] = mine;
    const NameList& group = other.groups_[static_cast<std::size_t>(c)];
    for (int s = 0; s < group.Size(); ++s)
      subMap[static_cast<std::size_t>(c)].push_back(AddSubCategory(mine, group.At(s)));
  }
  for (auto& item : other.active_.TakeIf([](const DestItem&) { return true; })) {
    const int c = item->Category;
    // A destination whose category number is outside other's categories, including -1, is added
    // with both numbers unchanged; a sub-category number outside its group becomes -1.
    if (c >= 0 && c < static_cast<int>(categoryMap.size())) {
      const auto& subs = subMap[static_cast<std::size_t>(c)];
      item->SubCategory = item->SubCategory >= 0 && item->SubCategory < static_cast<int>(subs.size())
                              ? subs[static_cast<std::size_t>(item->SubCategory)]
                              : -1;
      item->Category = categoryMap[static_cast<std::size_t>(c)];
    }
    AddItem(dlActive, item);  // a title already here is destroyed with `item`
  }
  other.ClearAll();
}

DeviceIndex DestStorage::BuildDeviceIndex() const {
  DeviceIndex index;
  index.CategoryCount = CategoryCount();
  std::vector<std::size_t> firstPair;  // per category, its first pair's slot
  firstPair.reserve(groups_.size());
  std::size_t pairs = 0;
  // Pairs are numbered category by category: group sizes 2, 0, 3 give firstPair 0, 2, 2 and five
  // pairs, so category 2, sub-category 1 lands in slot 3.
  for (const NameList& group : groups_) {
    firstPair.push_back(pairs);
    index.SubCategoryCounts.push_back(group.Size());
    pairs += static_cast<std::size_t>(group.Size());
  }

  // A counting sort keeps list order inside each pair.
  auto pairOf = [&](const DestItem& d) -> std::ptrdiff_t {
    if (d.Category < 0 || d.Category >= index.CategoryCount) return -1;
    const std::size_t c = static_cast<std::size_t>(d.Category);
    if (d.SubCategory < 0 || d.SubCategory >= groups_[c].Size()) return -1;
    return static_cast<std::ptrdiff_t>(firstPair[c] + static_cast<std::size_t>(d.SubCategory));
  };
  index.DestCounts.assign(pairs, 0);
  for (const auto& d : active_) {
    const std::ptrdiff_t p = pairOf(*d);
    if (p >= 0) ++index.DestCounts[static_cast<std::size_t>(p)];
  }
  std::vector<std::size_t> next(pairs, 0);
  std::size_t total = 0;
  for (std::size_t p = 0; p < pairs; ++p) {
    next[p] = total;
    total += static_cast<std::size_t>(index.DestCounts[p]);
  }
  index.Dests.assign(total, nullptr);
  // Destinations without a valid category and sub-category pair are only counted here and appear
  // in no slot.
  index.Unfiled = active_.size() - total;
  for (const auto& d : active_) {
    const std::ptrdiff_t p = pairOf(*d);
    // next[p] starts at the sum of the earlier counts, so each pair's destinations sit together in
    // active_ order; active_ still owns what the pointers point to.
    if (p >= 0) index.Dests[next[static_cast<std::size_t>(p)]++] = d.get();
  }
  return index;
}

// --- DestStorage::FieldNames ------------------------------------------------

int DestStorage::FieldNames::AddCategory(const QString& name) {
  // Matches the name as read from a field width_ wide, else adds it to the store, then marks the
  // position taken so that a later equal cut goes to the next stored name.
  int i = categories_.Locate(store_.categories_, name, width_);
  if (i < 0) i = store_.AddCategory(name);
  categories_.Mark(i);
  return i;
}

int DestStorage::FieldNames::AddSubCategory(int category, const QString& name) {
  if (category < 0 || category >= store_.CategoryCount()) return -1;
  const auto c = static_cast<std::size_t>(category);
  if (groups_.size() <= c) groups_.resize(c + 1);
  Taken& taken = groups_[c];
  int i = taken.Locate(store_.groups_[c], name, width_);
  if (i < 0) i = store_.AddSubCategory(category, name);
  taken.Mark(i);
  return i;
}

// A cut walks the positions sharing it and skips taken ones: with two stored names of the same
// cut, the first read returns the lower position and, once that is marked, the second read returns
// the next.
int DestStorage::FieldNames::Taken::Locate(const NameList& names, const QString& name,
                                           int width) {
  // A repeated whole name is the same name again, taken or not.
  const int exact = names.Locate(name);
  if (exact >= 0) return exact;
  const std::vector<int>* cut = names.CutFrom(name, width);
  // With no cut entry the caller adds the name to the store, which cuts it to MAX_CATEGORY_LEN
  // rather than to width.
  if (!cut) return -1;
  // Positions only join a cut at its end, so what was passed stays taken.
  std::size_t& next = passed[name];
  while (next < cut->size() && Has((*cut)[next])) ++next;
  return next < cut->size() ? (*cut)[next] : -1;
}

void DestStorage::FieldNames::Taken::Mark(int i) {
  const auto at = static_cast<std::size_t>(i);
  if (marks.size() <= at) marks.resize(at + 1);
  marks[at] = true;
}

bool DestStorage::FieldNames::Taken::Has(int i) const {
  const auto at = static_cast<std::size_t>(i);
  return at < marks.size() && marks[at];
}
