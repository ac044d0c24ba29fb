/*
 * Checks the destination store through its public calls: adding and deleting between the active
 * and removed lists, cutting titles, info and names to the program-wide lengths, the category and
 * sub-category tables with their walks, matching names read from a file's narrow field, searches,
 * and the whole-store operations (ClearAll, BuildDeviceIndex, DeleteItems, ReplaceWith,
 * MergeFrom). The lengths are globals that several tests change, so the fixture resets them around
 * every test. Helpers turn each walk into a QStringList so a test compares a whole order at once.
 * Each test gets a fresh DestStorage from the fixture.
 */
#include "Deststorage.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <tuple>

namespace {

// Every test starts from the lengths the program starts with.
class DestStore : public ::testing::Test {
 protected:
  // Tests set these globals to 20 or 0; without this reset a lowered length would cut names in
  // whichever test runs next.
  void SetUp() override {
    MAX_TITLE_LEN = 32;
    MAX_CATEGORY_LEN = 32;
    MAX_INFO_LEN = 200;
  }
  // Resetting on the way out as well leaves the globals at the starting lengths after any test,
  // even one that ended by setting them to 0.
  void TearDown() override { SetUp(); }

  // Every item gets the same coordinates, 1.0 and 2.0. AddItem takes the unique_ptr by reference:
  // the check below holds that it takes the item, leaving the pointer null, exactly when it
  // returns drOk, and leaves a rejected item with the caller, which frees it here.
  DestResult Add(DestList list, const QString& title, int cat = 0, int sub = 0,
                 const QString& info = {}) {
    auto item = std::make_unique<DestItem>(title, cat, sub, info, 1.0, 2.0);
    const DestResult r = store.AddItem(list, item);
    EXPECT_EQ(r == drOk, item == nullptr) << "ownership must follow the result";
    return r;
  }

  // Reads the list in its stored order, so a test can check where items were appended or moved.
  QStringList Titles(DestList list) const {
    QStringList out;
    for (const auto& d : store.Items(list)) out << d->Title;
    return out;
  }

  // FirstCategory only starts the walk and is false when there are no categories; every name, the
  // first included, comes from NextCategory until it gives an empty optional.
  QStringList Categories() {
    QStringList out;
    if (!store.FirstCategory()) return out;
    while (auto name = store.NextCategory()) out << *name;
    return out;
  }

  // The same walk per category; FirstSubCategory is false for a category out of range or with no
  // sub-categories.
  QStringList SubCategories(int cat) {
    QStringList out;
    if (!store.FirstSubCategory(cat)) return out;
    while (auto name = store.NextSubCategory(cat)) out << *name;
    return out;
  }

  // One name read from a file's name field of `width` units.
  int CategoryFromField(const QString& name, int width) {
    // A new FieldNames reading per call, so nothing taken by an earlier call counts;
    // OneFileTakesEachHeldNameOfACutOnce keeps one reading instead.
    return DestStorage::FieldNames(store, width).AddCategory(name);
  }
  int SubCategoryFromField(int category, const QString& name, int width) {
    return DestStorage::FieldNames(store, width).AddSubCategory(category, name);
  }

  // The condition is copied here, so a FindFirst that changes it (see
  // SearchOfTheRemovedListIgnoresCategories) leaves the test's table untouched. Results, the first
  // included, come from FindNext until it gives nullptr.
  QStringList Search(DestList list, Find_Cond cond) {
    QStringList out;
    if (!store.FindFirst(list, cond)) return out;
    while (DestItem* d = store.FindNext(list)) out << d->Title;
    EXPECT_EQ(store.FindNext(list), nullptr) << "a finished walk stays finished";
    return out;
  }

  DestStorage store;
};

TEST_F(DestStore, ResultCodesOfAddAndDelete) {
  std::unique_ptr<DestItem> none;
  // An empty pointer is rejected as drNullItem before any title is looked at; the codes are also
  // checked as numbers because callers may compare them by value.
  EXPECT_EQ(store.AddItem(dlActive, none), drNullItem);
  EXPECT_EQ(drNullItem, -249);
  EXPECT_EQ(Add(dlActive, "Home"), drOk);
  EXPECT_EQ(Add(dlActive, "Home"), drDuplicateTitle);
  EXPECT_EQ(drDuplicateTitle, -247);
  // Titles compare exactly, and each list has its own duplicate check, so "Home" can sit in both
  // lists.
  EXPECT_EQ(Add(dlActive, "home"), drOk) << "titles compare case-sensitively";
  EXPECT_EQ(Add(dlRemoved, "Home"), drOk) << "the lists check titles separately";
  EXPECT_EQ(Titles(dlActive), QStringList({"Home", "home"}));

  // An empty title gives drEmptyTitle before any look-up, not drNotFound.
  EXPECT_EQ(store.DeleteItem(dlActive, ""), drEmptyTitle);
  EXPECT_EQ(drEmptyTitle, -248);
  EXPECT_EQ(store.DeleteItem(dlActive, "Nowhere"), drNotFound);
  EXPECT_EQ(drNotFound, -246);
  EXPECT_EQ(store.DeleteItem(dlActive, "Home"), drOk);
  EXPECT_EQ(drOk, 0);
}

TEST_F(DestStore, DeletionMovesToTheEndOfTheRemovedList) {
  ASSERT_EQ(Add(dlActive, "A", 2, 3), drOk);
  ASSERT_EQ(Add(dlActive, "B", 1, 0), drOk);
  ASSERT_EQ(Add(dlActive, "C", 1, 0), drOk);
  ASSERT_EQ(Add(dlRemoved, "B"), drOk);

  ASSERT_EQ(store.DeleteItem(dlActive, "B"), drOk);
  EXPECT_EQ(Titles(dlActive), QStringList({"A", "C"}));
  EXPECT_EQ(Titles(dlRemoved), QStringList({"B", "B"})) << "no title check in the removed list";
  // Index 1, because the "B" added straight to the removed list is at 0 and the moved one was
  // appended after it.
  DestItem* moved = store.Items(dlRemoved).at(1);
  EXPECT_EQ(moved->Category, -1);
  EXPECT_EQ(moved->SubCategory, -1);
  EXPECT_EQ(store.FindItem(dlActive, "B"), nullptr);
  EXPECT_EQ(Add(dlActive, "B"), drOk) << "the title is free again";

  // Deleting from the removed list destroys the first of that title.
  ASSERT_EQ(store.DeleteItem(dlRemoved, "B"), drOk);
  EXPECT_EQ(store.Items(dlRemoved).size(), 1u);
  // The first "B" in list order, the one added directly, was destroyed, so the moved item remains.
  EXPECT_EQ(store.FindItem(dlRemoved, "B"), moved);
  ASSERT_EQ(store.DeleteItem(dlRemoved, "B"), drOk);
  EXPECT_EQ(store.DeleteItem(dlRemoved, "B"), drNotFound);
  EXPECT_TRUE(store.Items(dlRemoved).empty());
}

// The duplicate check sees an empty title, but FindItem and DeleteItem never reach it; only calls
// by pointer such as DeleteItems do.
TEST_F(DestStore, EmptyTitleIsAddedOnceButNeverReached) {
  EXPECT_EQ(Add(dlActive, ""), drOk);
  EXPECT_EQ(Add(dlActive, ""), drDuplicateTitle);
  EXPECT_EQ(store.FindItem(dlActive, ""), nullptr);
  EXPECT_EQ(store.DeleteItem(dlActive, ""), drEmptyTitle);
  // Items() without a list gives the active list, as the later tests also use it.
  EXPECT_EQ(store.Items().size(), 1u);
}

TEST_F(DestStore, RenamedDestinationIsFoundByItsNewTitle) {
  ASSERT_EQ(Add(dlActive, "First"), drOk);
  ASSERT_EQ(Add(dlActive, "Second"), drOk);
  DestItem* first = store.FindItem(dlActive, "First");
  DestItem* second = store.FindItem(dlActive, "Second");

  // The second is renamed first so that both hold "Same" and list order, not rename order, decides
  // which FindItem gives.
  second->SetTitle("Same");
  first->SetTitle("Same");  // renaming does not check for duplicates
  EXPECT_EQ(store.FindItem(dlActive, "First"), nullptr);
  EXPECT_EQ(store.FindItem(dlActive, "Same"), first) << "the first in list order wins";
  EXPECT_EQ(Add(dlActive, "Second"), drOk);
  EXPECT_EQ(Add(dlActive, "Same"), drDuplicateTitle);

  ASSERT_EQ(store.DeleteItem(dlActive, "Same"), drOk);
  EXPECT_EQ(store.FindItem(dlActive, "Same"), second);
  EXPECT_EQ(store.FindItem(dlRemoved, "Same"), first);
  // Look-ups go by the current title, also in the removed list.
  first->SetTitle("Gone");
  EXPECT_EQ(store.FindItem(dlRemoved, "Gone"), first);
}

TEST_F(DestStore, TitleAndInfoAreCutToTheProgramWideLengths) {
  struct Case {
    int titleLen, infoLen;
    QString title, info;
    QString wantTitle, wantInfo;
  };
  const QString t40 = QString(40, 'x');
  // The pair is two UTF-16 units, so "ab" plus the pair is 4 units: a limit of 3 would split it
  // and the cut keeps only "ab".
  const QString pair = QString::fromUtf8("\xF0\x9F\x8C\x8D");  // one surrogate pair
  const Case cases[] = {
      {32, 200, t40, "info", QString(32, 'x'), "info"},
      {32, 3, "abc", "abcdef", "abc", "abc"},
      {0, 0, "abc", "abcdef", "", ""},  // a limit of 0 leaves them empty
      {20, 200, t40, "", QString(20, 'x'), ""},
      {3, 200, "ab" + pair, "", "ab", ""},  // a pair is kept whole or not at all
      {4, 200, "ab" + pair, "", "ab" + pair, ""},
  };
  // Each case is checked through the constructor and again through the setters, which must cut
  // alike.
  for (const Case& c : cases) {
    MAX_TITLE_LEN = c.titleLen;
    MAX_INFO_LEN = c.infoLen;
    DestItem d(c.title, 0, 0, c.info, 0, 0);
    EXPECT_EQ(d.Title, c.wantTitle) << c.titleLen;
    EXPECT_EQ(d.Info, c.wantInfo) << c.infoLen;
    DestItem e("", 0, 0, "", 0, 0);
    EXPECT_TRUE(e.SetTitle(c.title));
    EXPECT_TRUE(e.SetInfo(c.info));
    EXPECT_EQ(e.Title, c.wantTitle);
    EXPECT_EQ(e.Info, c.wantInfo);
  }
}

// The stored title is already cut to 32 'a', and the new title cut to 32 is the same, so the
// duplicate check works on cut titles.
TEST_F(DestStore, CutTitlesCollideWithStoredOnes) {
  ASSERT_EQ(Add(dlActive, QString(40, 'a')), drOk);
  EXPECT_EQ(Add(dlActive, QString(32, 'a') + "different tail"), drDuplicateTitle);
  EXPECT_NE(store.FindItem(dlActive, QString(32, 'a')), nullptr);
}

TEST_F(DestStore, CategoryNamesAreCutBeforeTheyAreLookedUp) {
  const QString longName = QString(33, 'c');
  // The 33-unit name is cut to 32 before the look-up, so it, a repeat, and the 32-unit name all
  // give category 0.
  EXPECT_EQ(store.AddCategory(longName), 0);
  EXPECT_EQ(store.AddCategory(longName), 0) << "one long name gives one category";
  EXPECT_EQ(store.AddCategory(QString(32, 'c')), 0);
  EXPECT_EQ(store.GetCategory(0), QString(32, 'c'));
  EXPECT_EQ(store.AddSubCategory(0, longName + "x"), 0);
  EXPECT_EQ(store.AddSubCategory(0, longName), 0);
  // The category is found by its cut name, and "S" becomes its second sub-category, index 1.
  EXPECT_EQ(store.AddSubCategoryByName(longName, "S"), 1) << "the category is found by its cut name";
  EXPECT_EQ(store.GetSubCategory(0, 0), QString(32, 'c'));

  // After a file lowered the lengths, names stored before are still found whole.
  MAX_TITLE_LEN = MAX_CATEGORY_LEN = 20;
  // The 32-unit name is found whole even though a cut to 20 would no longer match it.
  EXPECT_EQ(store.AddCategory(QString(32, 'c')), 0);
  EXPECT_EQ(store.AddCategory("d" + QString(25, 'x')), 1);
  EXPECT_EQ(store.GetCategory(1), "d" + QString(19, 'x'));
  // The old name is looked up in its stored, already cut form; the new name of 30 units is cut to
  // 20.
  EXPECT_TRUE(store.RenameCategory("d" + QString(19, 'x'), QString(30, 'r')));
  EXPECT_EQ(store.GetCategory(1), QString(20, 'r'));

  // A length of 0 means no cut for names.
  MAX_TITLE_LEN = MAX_CATEGORY_LEN = 0;
  EXPECT_EQ(store.AddCategory(QString(50, 'z')), 2);
  EXPECT_EQ(store.GetCategory(2), QString(50, 'z'));
  EXPECT_EQ(store.AddSubCategory(2, QString(50, 'y')), 0);
  EXPECT_EQ(store.GetSubCategory(2, 0), QString(50, 'y'));
}

// A name read from a file's name field of some width is a held name cut to
// it: failing a whole match, the first held name whose cut is that name is
// the one, also for names added or renamed after the first look-up.
TEST_F(DestStore, NamesFromANarrowFieldFindTheHeldNamesTheyWereCutFrom) {
  const QString italian = "Restaurants Italian", pizza = "Pizza Napoletana Forno";
  ASSERT_EQ(store.AddCategory(italian), 0);
  ASSERT_EQ(store.AddSubCategory(0, pizza), 0);
  // "Restaurants Ital" is exactly the first 16 units of "Restaurants Italian", so it finds
  // category 0; likewise "Pizza Napoletana" for the sub-category.
  EXPECT_EQ(CategoryFromField("Restaurants Ital", 16), 0);
  EXPECT_EQ(SubCategoryFromField(0, "Pizza Napoletana", 16), 0);
  // Category 1 does not exist yet at this point.
  EXPECT_EQ(SubCategoryFromField(1, "Pizza Napoletana", 16), -1) << "no such category";
  // A name shorter than the field was not cut: it is a name of its own.
  EXPECT_EQ(CategoryFromField("Restaurants", 16), 1);
  // Added after the first look-up, and a whole name before a cut one.
  EXPECT_EQ(store.AddCategory("Bars of the Old Town"), 2);
  EXPECT_EQ(store.AddCategory("Bars of the Old T"), 3);
  // "Bars of the Old " is 16 units; both held names 2 and 3 cut to it, and the first, 2, wins.
  EXPECT_EQ(CategoryFromField("Bars of the Old ", 16), 2);
  // At width 17 held name 2 also cuts to "Bars of the Old T", but the whole match with 3 comes
  // first.
  EXPECT_EQ(CategoryFromField("Bars of the Old T", 17), 3);
  // A renamed category is found by its new name only.
  EXPECT_TRUE(store.RenameCategoryAt(0, "Ristoranti Italiani"));
  EXPECT_EQ(CategoryFromField("Ristoranti Itali", 16), 0);
  // The old cut no longer matches any held name, so it is added as category 4 under the cut text
  // itself.
  EXPECT_EQ(CategoryFromField("Restaurants Ital", 16), 4);
  EXPECT_EQ(Categories(), QStringList({"Ristoranti Italiani", "Restaurants", "Bars of the Old Town",
                                       "Bars of the Old T", "Restaurants Ital"}));
  // A surrogate pair is never split: the cut keeps one unit less.
  const QString smile = QString::fromUtf16(u"\U0001F600");
  // 15 units, then the two units of the pair, then "x": a cut to 16 would end inside the pair, so
  // it keeps the 15 'e' units.
  EXPECT_EQ(store.AddCategory(QString(15, 'e') + smile + "x"), 5);
  EXPECT_EQ(CategoryFromField(QString(15, 'e'), 16), 5);
}

// Within one file, held names that its field cuts alike go one to one to
// its names of that cut, in order; sub-categories per category.
TEST_F(DestStore, OneFileTakesEachHeldNameOfACutOnce) {
  const QString italian = "Restaurants Italian", italy = "Restaurants Italy";
  // Categories 0, 1 and 2, each with two sub-categories whose 16-unit cut is "Pizza Napoletana".
  for (const QString& name : {italian, QString("Cafe"), italy}) {
    const int c = store.AddCategory(name);
    store.AddSubCategory(c, "Pizza Napoletana Forno");
    store.AddSubCategory(c, "Pizza Napoletana Fritta");
  }
  // The reading remembers which held names it has taken, so repeated field names map to successive
  // held names.
  DestStorage::FieldNames file(store, 16);
  // A whole long name takes its own held name, which no cut takes then.
  EXPECT_EQ(file.AddCategory(italian), 0);
  // 0 is taken and "Cafe" cuts to something else; "Restaurants Italy" is 17 units and cuts to
  // "Restaurants Ital", so it is 2.
  EXPECT_EQ(file.AddCategory("Restaurants Ital"), 2);
  // A held name that joins a cut later is still found in its turn.
  ASSERT_EQ(store.AddCategory("Restaurants Italiano"), 3);
  EXPECT_EQ(file.AddCategory("Restaurants Ital"), 3);
  EXPECT_EQ(file.AddCategory("Restaurants Ital"), 4) << "none of that cut left: added";
  // A whole match ignores what the reading has taken: category 4 is given again.
  EXPECT_EQ(file.AddCategory("Restaurants Ital"), 4) << "a whole name again is that name";
  EXPECT_EQ(DestStorage::FieldNames(store, 16).AddCategory("Restaurants Ital"), 4)
      << "a whole match first, in a new reading too";
  // Sub-categories are taken per category.
  for (int c : {0, 2}) {
    SCOPED_TRACE(c);
    // The first call takes sub-category 0 of the category and the second takes 1, separately for 0
    // and 2.
    EXPECT_EQ(file.AddSubCategory(c, "Pizza Napoletana"), 0);
    EXPECT_EQ(file.AddSubCategory(c, "Pizza Napoletana"), 1);
  }
  // Both held sub-categories of category 0 are taken, so the cut name is added as sub-category 2.
  EXPECT_EQ(file.AddSubCategory(0, "Pizza Napoletana"), 2);
  EXPECT_EQ(store.GetSubCategory(0, 2), "Pizza Napoletana");
  // Only categories 0 to 4 exist.
  EXPECT_EQ(file.AddSubCategory(5, "Pizza Napoletana"), -1) << "no such category";
  // A new reading starts with nothing taken.
  EXPECT_EQ(DestStorage::FieldNames(store, 16).AddSubCategory(2, "Pizza Napoletana"), 0);
}

TEST_F(DestStore, CategoriesAndTheirWalks) {
  EXPECT_FALSE(store.FirstCategory());
  EXPECT_EQ(store.AddCategory("A"), 0);
  EXPECT_EQ(store.AddCategory("B"), 1);
  // A name already held gives its index back; the comparison is case-sensitive, so "a" is new.
  EXPECT_EQ(store.AddCategory("A"), 0);
  EXPECT_EQ(store.AddCategory("a"), 2);
  EXPECT_EQ(Categories(), QStringList({"A", "B", "a"}));
  EXPECT_EQ(store.FindCategory("B"), 1);
  EXPECT_EQ(store.FindCategory("b"), -1);
  EXPECT_EQ(store.GetCategory(-1), std::nullopt);
  EXPECT_EQ(store.GetCategory(3), std::nullopt);

  EXPECT_FALSE(store.RenameCategory("missing", "X"));
  // RenameCategory changes the first category of the old name and allows a duplicate new name;
  // FindCategory then gives the first "B", index 1.
  EXPECT_TRUE(store.RenameCategory("a", "B"));  // renaming does not check
  EXPECT_EQ(Categories(), QStringList({"A", "B", "B"}));
  EXPECT_EQ(store.FindCategory("B"), 1);
  EXPECT_EQ(store.FindCategory("a"), -1);
  // Only the first "B", index 1, becomes "C".
  EXPECT_TRUE(store.RenameCategory("B", "C"));
  EXPECT_EQ(store.FindCategory("B"), 2) << "the other one of that name remains";
  EXPECT_EQ(store.AddCategory("a"), 3);

  EXPECT_EQ(store.AddSubCategory(-1, "s"), -1);
  EXPECT_EQ(store.AddSubCategory(4, "s"), -1);
  EXPECT_EQ(store.AddSubCategoryByName("missing", "s"), -1);
  // Category 0 has no sub-categories yet, so the walk does not start.
  EXPECT_FALSE(store.FirstSubCategory(0)) << "a new category has an empty group";
  EXPECT_EQ(store.AddSubCategory(0, "s0"), 0);
  EXPECT_EQ(store.AddSubCategory(0, "s1"), 1);
  EXPECT_EQ(store.AddSubCategory(0, "s0"), 0);
  // "C" is category 1, renamed from "B" above.
  EXPECT_EQ(store.AddSubCategoryByName("C", "t0"), 0);
  EXPECT_EQ(SubCategories(0), QStringList({"s0", "s1"}));
  EXPECT_EQ(SubCategories(1), QStringList({"t0"}));
  EXPECT_FALSE(store.FirstSubCategory(-1));
  EXPECT_FALSE(store.FirstSubCategory(4));
  EXPECT_EQ(store.GetSubCategory(0, 1), "s1");
  EXPECT_EQ(store.GetSubCategory(0, 2), std::nullopt);
  EXPECT_EQ(store.GetSubCategory(4, 0), std::nullopt);
  EXPECT_EQ(store.GetSubCategory(0, -1), std::nullopt);

  EXPECT_FALSE(store.RenameSubCategory("missing", "s0", "x"));
  EXPECT_FALSE(store.RenameSubCategory("A", "missing", "x"));
  EXPECT_TRUE(store.RenameSubCategory("A", "s1", "s0"));
  EXPECT_EQ(SubCategories(0), QStringList({"s0", "s0"}));
  // With two "s0" held, only the first, index 0, is renamed.
  EXPECT_TRUE(store.RenameSubCategory("A", "s0", "n"));
  EXPECT_EQ(SubCategories(0), QStringList({"n", "s0"}));
  EXPECT_EQ(store.AddSubCategory(0, "s0"), 1);
}

TEST_F(DestStore, SearchConditions) {
  struct Dest { QString title, info; int cat, sub; };
  const Dest dests[] = {
      {"Lake Bled", "swim", 0, 0},
      {"Bled Castle", "view", 0, 1},
      {"Ljubljana", "", 1, 0},
      {"lake", "Swim here", 1, 1},
  };
  for (const Dest& d : dests) ASSERT_EQ(Add(dlActive, d.title, d.cat, d.sub, d.info), drOk);

  struct Case {
    Find_Cond cond;
    QStringList want;
  };
  // Conditions are ANDed; a field whose flag is off is not tested, and an empty text matches every
  // item. Text tests are case-sensitive substring matches: "lake" misses "Lake Bled" and "swim"
  // misses "Swim here".
  const Case cases[] = {
      {{0, "", "", 0, 0}, {"Lake Bled", "Bled Castle", "Ljubljana", "lake"}},
      {{fcTitle, "", "", 0, 0}, {"Lake Bled", "Bled Castle", "Ljubljana", "lake"}},
      {{fcTitle, "Bled", "", 0, 0}, {"Lake Bled", "Bled Castle"}},
      {{fcTitle, "lake", "", 0, 0}, {"lake"}},
      {{fcInfo, "", "swim", 0, 0}, {"Lake Bled"}},
      {{fcInfo, "", "", 0, 0}, {"Lake Bled", "Bled Castle", "Ljubljana", "lake"}},
      {{fcTitle | fcInfo, QString(), QString(), 0, 0}, {"Lake Bled", "Bled Castle", "Ljubljana", "lake"}},
      {{fcCategory, "", "", 1, 0}, {"Ljubljana", "lake"}},
      {{fcSubCategory, "", "", 0, 1}, {"Bled Castle", "lake"}},
      {{fcCategory | fcSubCategory, "", "", 0, 1}, {"Bled Castle"}},
      {{fcTitle | fcCategory, "Bled", "", 1, 0}, {}},
      {{fcTitle | fcInfo | fcCategory | fcSubCategory, "a", "w", 1, 1}, {"lake"}},
      {{16, "", "", 0, 0}, {}},
      {{fcTitle | 32, "", "", 0, 0}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Search(dlActive, c.cond), c.want) << c.cond.Flags;

  // Zero flags would match anything, so the false result comes from the removed list being empty.
  Find_Cond none{};
  EXPECT_FALSE(store.FindFirst(dlRemoved, none)) << "empty list";
}

TEST_F(DestStore, SearchOfTheRemovedListIgnoresCategories) {
  ASSERT_EQ(Add(dlActive, "A", 3, 0), drOk);
  ASSERT_EQ(Add(dlActive, "B", 3, 0), drOk);
  ASSERT_EQ(store.DeleteItem(dlActive, "B"), drOk);
  // Items in the removed list have category and sub-category -1 after deletion, so a category test
  // could never match there.
  Find_Cond cond{fcTitle | fcCategory | fcSubCategory, "B", "", 3, 0};
  ASSERT_TRUE(store.FindFirst(dlRemoved, cond));
  // FindFirst takes the condition by reference and clears the category flags in the caller's
  // record, leaving fcTitle.
  EXPECT_EQ(cond.Flags, fcTitle) << "the caller's record is changed";
  DestItem* found = store.FindNext(dlRemoved);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->Title, "B");
  EXPECT_EQ(store.FindNext(dlRemoved), nullptr);
}

TEST_F(DestStore, ClearAllKeepsOnlyDestinationsOfNoCategory) {
  for (int i = 0; i < 8; ++i) {
    store.AddCategory(QString("cat%1").arg(i));
    store.AddSubCategory(i, "sub");
  }
  ASSERT_EQ(Add(dlActive, "in0", 0, 0), drOk);
  // Only categories 0 to 7 exist, so 99 and -3 point at no category.
  ASSERT_EQ(Add(dlActive, "stray", 99, 0), drOk);
  ASSERT_EQ(Add(dlActive, "in7", 7, 5), drOk);
  ASSERT_EQ(Add(dlActive, "negative", -3, 0), drOk);
  ASSERT_EQ(Add(dlActive, "gone", 1, 0), drOk);
  ASSERT_EQ(store.DeleteItem(dlActive, "gone"), drOk);

  // ClearAll drops the categories, every active item whose category is in range, and the whole
  // removed list; "stray" and "negative" survive.
  store.ClearAll();
  EXPECT_FALSE(store.FirstCategory());
  EXPECT_EQ(store.CategoryCount(), 0);
  EXPECT_EQ(store.GetSubCategory(0, 0), std::nullopt);
  EXPECT_EQ(Titles(dlActive), QStringList({"stray", "negative"}));
  EXPECT_TRUE(store.Items(dlRemoved).empty());
  EXPECT_EQ(store.AddCategory("cat3"), 0) << "names start afresh";
  // "in0" was dropped, so its title is free again.
  EXPECT_EQ(Add(dlActive, "in0"), drOk);
}

TEST_F(DestStore, DeviceIndexGroupsByCategoryAndSubCategory) {
  DestStorage empty8;
  for (int i = 0; i < 8; ++i) empty8.AddSubCategory(empty8.AddCategory(QString::number(i)), "s");
  // With no destinations the counts still cover every category and sub-category, all with zero
  // destinations.
  const DeviceIndex e = empty8.BuildDeviceIndex();
  EXPECT_EQ(e.CategoryCount, 8);
  EXPECT_EQ(e.SubCategoryCounts, std::vector<int>(8, 1));
  EXPECT_EQ(e.DestCounts, std::vector<int>(8, 0));
  EXPECT_TRUE(e.Dests.empty());

  store.AddCategory("A");
  store.AddCategory("B");
  store.AddCategory("C");  // no sub-categories
  store.AddSubCategory(0, "a0");
  store.AddSubCategory(0, "a1");
  store.AddSubCategory(1, "b0");
  const struct { const char* title; int cat, sub; } dests[] = {
      {"b0-1", 1, 0}, {"a1-1", 0, 1}, {"a0-1", 0, 0}, {"bad-sub", 0, 2},
      {"a1-2", 0, 1}, {"no-group", 2, 0}, {"bad-cat", 3, 0}, {"b0-2", 1, 0},
      {"neg", 0, -1}, {"deleted", 0, 0},
  };
  for (const auto& d : dests) ASSERT_EQ(Add(dlActive, d.title, d.cat, d.sub), drOk);
  ASSERT_EQ(store.DeleteItem(dlActive, "deleted"), drOk);

  const DeviceIndex ix = store.BuildDeviceIndex();
  EXPECT_EQ(ix.CategoryCount, 3);
  EXPECT_EQ(ix.SubCategoryCounts, std::vector<int>({2, 1, 0}));
  // DestCounts has one entry per sub-category, in category order: a0 has 1, a1 has 2, b0 has 2,
  // three in all as the 2, 1, 0 above add up to.
  EXPECT_EQ(ix.DestCounts, std::vector<int>({1, 2, 2}));
  QStringList order;
  for (const DestItem* d : ix.Dests) order << d->Title;
  // Items are grouped by category then sub-category and keep list order within a group. Left out:
  // bad-sub (A has no sub-category 2), no-group (C has none), bad-cat (no category 3), neg
  // (sub-category -1) and deleted, which is in the removed list.
  EXPECT_EQ(order, QStringList({"a0-1", "a1-1", "a1-2", "b0-1", "b0-2"}));
}

TEST_F(DestStore, GivenDestinationsAreDeletedWhateverTheirTitles) {
  // Category 0 exists, so the items' Category of 0 is valid and the survivor below keeps it.
  store.AddCategory(QStringLiteral("c"));
  for (const char* t : {"a", "b", "", "d"}) Add(dlActive, QString::fromLatin1(t));
  DestItem* b = store.Items().at(1);
  DestItem* empty = store.Items().at(2);
  DestItem* d = store.Items().at(3);
  d->SetTitle(QStringLiteral("a"));  // the same title as the first
  EXPECT_EQ(store.IndexOf(dlActive, d), 3);
  EXPECT_EQ(store.IndexOf(dlRemoved, d), -1);
  EXPECT_EQ(store.IndexOf(dlActive, nullptr), -1);

  // The list's revision differs after the deletion, so a change can be seen from it.
  const auto revision = store.Items().Revision();
  // Given out of order; a destination of the other list is passed over.
  EXPECT_EQ(store.DeleteItems(dlActive, {d, empty, b}), 3);
  EXPECT_NE(store.Items().Revision(), revision);
  EXPECT_EQ(Titles(dlActive), QStringList({"a"}));
  // Moved items are appended in list order, not in the order given: b, the empty title, then d.
  EXPECT_EQ(Titles(dlRemoved), QStringList({"b", "", "a"}));
  EXPECT_EQ(d->Category, -1);
  EXPECT_EQ(store.IndexOf(dlActive, store.Items().at(0)), 0);
  EXPECT_EQ(store.IndexOf(dlRemoved, d), 2);
  // d is now in the removed list, so deleting it from the active list counts nothing.
  EXPECT_EQ(store.DeleteItems(dlActive, {d}), 0);
  EXPECT_EQ(store.FindItem(dlActive, QStringLiteral("a"))->Category, 0);
  // From the removed list they are destroyed.
  EXPECT_EQ(store.DeleteItems(dlRemoved, {b, d}), 2);
  EXPECT_EQ(Titles(dlRemoved), QStringList({""}));
}

TEST_F(DestStore, RenamesByPositionReachDuplicateNames) {
  store.AddCategory(QStringLiteral("x"));
  store.AddCategory(QStringLiteral("y"));
  store.RenameCategory(QStringLiteral("y"), QStringLiteral("x"));
  store.AddSubCategory(1, QStringLiteral("s"));
  // Both categories are named "x", which by name reaches only the first; by position the second is
  // renamed.
  EXPECT_TRUE(store.RenameCategoryAt(1, QStringLiteral("second")));
  EXPECT_EQ(Categories(), QStringList({"x", "second"}));
  EXPECT_TRUE(store.RenameSubCategoryAt(1, 0, QStringLiteral("t")));
  EXPECT_EQ(SubCategories(1), QStringList({"t"}));
  EXPECT_FALSE(store.RenameCategoryAt(2, QStringLiteral("z")));
  // Category 0 has no sub-categories, so position 0 is out of range.
  EXPECT_FALSE(store.RenameSubCategoryAt(0, 0, QStringLiteral("z")));
  EXPECT_FALSE(store.RenameSubCategoryAt(-1, 0, QStringLiteral("z")));
}

TEST_F(DestStore, ReplaceTakesEverythingOfTheOtherStore) {
  store.AddCategory(QStringLiteral("old"));
  Add(dlActive, QStringLiteral("mine"), 0);
  Add(dlActive, QStringLiteral("orphan"), 99);  // ClearAll would keep it
  Add(dlRemoved, QStringLiteral("gone"));
  DestStorage other;
  const int c = other.AddCategory(QStringLiteral("new"));
  other.AddSubCategory(c, QStringLiteral("sub"));
  auto item = std::make_unique<DestItem>(QStringLiteral("theirs"), c, 0, QString(), 1, 2);
  DestItem* theirs = item.get();
  other.AddItem(dlActive, item);

  // Ownership moves: the item keeps its address, the other store is left empty, and the removed
  // list and category 99 item of this store are gone.
  store.ReplaceWith(other);
  EXPECT_EQ(Categories(), QStringList({"new"}));
  EXPECT_EQ(SubCategories(0), QStringList({"sub"}));
  EXPECT_EQ(Titles(dlActive), QStringList({"theirs"}));
  EXPECT_TRUE(Titles(dlRemoved).isEmpty());
  EXPECT_EQ(store.FindItem(dlActive, QStringLiteral("theirs")), theirs);
  EXPECT_EQ(store.IndexOf(dlActive, theirs), 0);
  EXPECT_EQ(other.CategoryCount(), 0);
  EXPECT_TRUE(other.Items().empty());
  // It still works as a store.
  EXPECT_EQ(Add(dlActive, QStringLiteral("theirs")), drDuplicateTitle);
  EXPECT_EQ(store.DeleteItem(dlActive, QStringLiteral("theirs")), drOk);
}

TEST_F(DestStore, MergeFilesByNameAndDropsKnownTitles) {
  store.AddCategory(QStringLiteral("a"));
  store.AddCategory(QStringLiteral("b"));
  store.AddSubCategory(1, QStringLiteral("b1"));
  Add(dlActive, QStringLiteral("here"), 1, 0);
  DestStorage other;
  other.AddCategory(QStringLiteral("b"));
  other.AddSubCategory(0, QStringLiteral("b2"));
  other.AddSubCategory(0, QStringLiteral("b1"));
  other.AddCategory(QStringLiteral("c"));
  other.AddSubCategory(1, QStringLiteral("c1"));
  // In the other store "x" is in b/b1, "here" in b/b2 and "y" in c/c1.
  for (auto [title, cat, sub] : {std::tuple{"x", 0, 1}, std::tuple{"here", 1, 0}, std::tuple{"y", 1, 0}}) {
    auto item = std::make_unique<DestItem>(QString::fromLatin1(title), cat, sub, QString(), 1, 2);
    other.AddItem(dlActive, item);
  }
  // Categories and sub-categories are matched by name and unknown ones appended; items are
  // re-pointed to the merged indexes, and an item whose title this store already holds is not
  // taken.
  store.MergeFrom(other);
  EXPECT_EQ(Categories(), QStringList({"a", "b", "c"}));
  // The other's "b2" is appended after the held "b1"; its "b1" maps to held index 0.
  EXPECT_EQ(SubCategories(1), QStringList({"b1", "b2"}));
  EXPECT_EQ(Titles(dlActive), QStringList({"here", "x", "y"}));
  const DestItem* x = store.FindItem(dlActive, QStringLiteral("x"));
  EXPECT_EQ(x->Category, 1);
  EXPECT_EQ(x->SubCategory, 0);  // "b1" here
  const DestItem* here = store.FindItem(dlActive, QStringLiteral("here"));
  EXPECT_EQ(here->Category, 1);  // ours stays as it was
  const DestItem* y = store.FindItem(dlActive, QStringLiteral("y"));
  // "c" is new and appended as category 2.
  EXPECT_EQ(y->Category, 2);
  EXPECT_TRUE(other.Items().empty());
}

}  // namespace
