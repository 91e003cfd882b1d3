// The store cache: a mapped store is the built store, serves only the load it was made for,
// is made again when damaged, and refuses images that would lead a lookup astray.
#include "builder/dictionary/store_cache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "builder/dictionary/dictionary_file.h"
#include "dict_test_util.h"
#include "platform/file_info.h"
#include "platform/random.h"
#include "platform/text_file.h"

namespace kq {
namespace {

using testing::B;
using testing::German;
using testing::StoreImage;

// A fresh folder per test, so that caches of one test never serve another.
class StoreCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "store_cache_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    place_.folder = folder_ + "/caches";
  }
  void TearDown() override { EXPECT_EQ(std::system(("rm -rf '" + folder_ + "'").c_str()), 0); }

  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = folder_ + "/" + name;
    EXPECT_TRUE(WriteFileAtomic(path, bytes));
    return path;
  }
  std::string Read(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(path, &bytes)) << path;
    return bytes;
  }
  // Which file stands at path: a cache that serves a load stays, one made again is replaced.
  static ino_t FileAt(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
  }
  // The image of a store of `total` loaded from path, through the cache or not.
  std::string Loaded(const std::string& path, int total, bool cached,
                     const Alphabet& a = German()) {
    RecordingPrompter p;
    BogPoint store(total);
    EXPECT_TRUE(LoadDictionary(store, path, a, p, nullptr, cached ? &place_ : nullptr));
    return StoreImage(store);
  }

  std::string folder_;
  StoreCachePlace place_;
};

// Many words of every length with repeats and umlauts, large enough for every strip to grow.
std::string WordList(uint32_t seed, int count) {
  Random random(seed);
  std::string out;
  for (int i = 0; i < count; ++i) {
    std::string w(2 + random.Rand() % 24, 'A');
    for (char& c : w) c = static_cast<char>('A' + random.Rand() % 26);
    if (i % 7 == 0) w[0] = '\xC4';  // cp1252 Ä
    out += w + (i % 3 == 0 ? "\r\n" : "\n");
    if (i % 10 == 0) out += w + "\n";
  }
  return out;
}

TEST_F(StoreCacheTest, MappedStoreIsTheBuiltStoreAndTakesChanges) {
  const Alphabet a = German();
  const std::string list = Write("words.txt", WordList(5, 30000));
  const std::string built = Loaded(list, 20000, false);
  const std::string file = StoreCacheFile(list, place_);
  EXPECT_EQ(StatusOf(place_.folder).kind, PathKind::kMissing);

  EXPECT_TRUE(Loaded(list, 20000, true) == built);  // builds and writes the cache
  ASSERT_EQ(StatusOf(file).kind, PathKind::kRegular);
  const std::string cache_bytes = Read(file);
  const ino_t cache = FileAt(file);

  // Mapped (the file stays), for the total it was made with and for others: the capacities
  // follow the total.
  for (int total : {20000, 1000, 130000}) {
    EXPECT_TRUE(Loaded(list, total, true) == Loaded(list, total, false)) << total;
    EXPECT_EQ(FileAt(file), cache) << total;
  }

  // Changes to a mapped store: the same as to a built one, and the cache file stays as it was.
  RecordingPrompter p;
  BogPoint mapped(20000);
  BogPoint fresh(20000);
  ASSERT_TRUE(LoadDictionary(mapped, list, a, p, nullptr, &place_));
  ASSERT_TRUE(LoadDictionary(fresh, list, a, p));
  const std::string more = Write("more.txt", WordList(6, 3000));
  std::vector<std::string> removed;
  uint32_t rotation = kInitialRotation;
  fresh.ForEachMatch("?????", a, rotation, [&](const uint8_t* codes, int len) {
    removed.push_back(testing::Shown(a, codes, len));
    return removed.size() < 40 ? Receive::kContinue : Receive::kStop;
  });
  for (BogPoint* store : {&mapped, &fresh}) {
    for (const std::string& w : removed) store->RemoveWord(w, a, p);
    store->RefreshLetterIndex();
    store->InsertWord("QUARK", a, p);
    ASSERT_TRUE(LoadDictionary(*store, more, a, p, nullptr, &place_));
  }
  EXPECT_TRUE(StoreImage(mapped) == StoreImage(fresh));
  EXPECT_TRUE(p.messages().empty());
  EXPECT_TRUE(Read(file) == cache_bytes);
  EXPECT_EQ(FileAt(file), cache);
}

TEST_F(StoreCacheTest, ServesOnlyTheLoadItWasMadeFor) {
  const std::string original = WordList(7, 5000);
  std::string one_letter = original;
  one_letter[one_letter.size() / 2] = one_letter[one_letter.size() / 2] == 'Q' ? 'R' : 'Q';
  Alphabet danish;
  RecordingPrompter p;
  danish.SetLanguage(lang::kDanish, p);
  struct Case {
    const char* name;
    std::string now;  // the list's contents at the second load
    Alphabet alphabet;
  };
  const std::vector<Case> cases = {
      {"one letter changed, same size", one_letter, German()},
      {"a word appended", original + "ZZZ\n", German()},
      {"a word taken away", original.substr(0, original.rfind('\n', original.size() - 2) + 1),
       German()},
      {"another alphabet", original, danish},
  };
  for (const Case& c : cases) {
    const std::string list = Write("list.txt", original);
    ASSERT_TRUE(Loaded(list, 20000, true) == Loaded(list, 20000, false));
    const ino_t made = FileAt(StoreCacheFile(list, place_));
    Write("list.txt", c.now);
    EXPECT_TRUE(Loaded(list, 20000, true, c.alphabet) == Loaded(list, 20000, false, c.alphabet))
        << c.name;
    const ino_t remade = FileAt(StoreCacheFile(list, place_));
    EXPECT_NE(remade, made) << c.name;
    // ... and the cache now serves the new contents.
    EXPECT_TRUE(Loaded(list, 20000, true, c.alphabet) == Loaded(list, 20000, false, c.alphabet))
        << c.name;
    EXPECT_EQ(FileAt(StoreCacheFile(list, place_)), remade) << c.name;
  }

  // A store that holds words already takes the list's words the usual way and makes no cache.
  const std::string other = Write("other.txt", original);
  BogPoint store(20000);
  store.InsertWord("ZOO", German(), p);
  ASSERT_TRUE(LoadDictionary(store, other, German(), p, nullptr, &place_));
  EXPECT_EQ(StatusOf(StoreCacheFile(other, place_)).kind, PathKind::kMissing);

  // The content hash does not depend on how the stream is cut.
  ContentHash whole;
  whole.Add(reinterpret_cast<const uint8_t*>(original.data()), original.size());
  ContentHash pieces;
  for (size_t at = 0, step = 1; at < original.size(); at += step, step = step * 3 % 97 + 1) {
    pieces.Add(reinterpret_cast<const uint8_t*>(original.data()) + at,
               std::min(step, original.size() - at));
  }
  EXPECT_EQ(pieces.Value(), whole.Value());
  EXPECT_EQ(pieces.size(), original.size());
}

TEST_F(StoreCacheTest, DamagedCacheIsMadeAgain) {
  const std::string list = Write("words.txt", WordList(9, 20000));
  const std::string cache = StoreCacheFile(list, place_);
  const std::string built = Loaded(list, 20000, false);
  ASSERT_TRUE(Loaded(list, 20000, true) == built);
  const std::string good = Read(cache);
  ASSERT_GT(good.size(), 3 * 4096u);

  const auto flip = [&](size_t at) {
    std::string bytes = good;
    bytes[at] = static_cast<char>(bytes[at] ^ 0x10);
    return bytes;
  };
  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"empty", ""},
      {"only half", good.substr(0, good.size() / 2)},
      {"only the header", good.substr(0, 4096)},
      {"magic", flip(0)},
      {"a key byte", flip(40)},
      {"a strip record", flip(400)},
      {"first section", flip(4096 + 3)},
      {"deep in the cells", flip(good.size() / 2 + 1)},
      {"a last byte", flip(good.find_last_not_of('\0'))},
      {"no file but garbage", std::string(good.size(), 'x')},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteFileAtomic(cache, c.bytes));
    // A damaged header or strip record is found at the load, a damaged strip when it is
    // first used (the image reads every strip): either way the store is the built one, and
    // the cache is made again, at the latest by the next load.
    EXPECT_TRUE(Loaded(list, 20000, true) == built) << c.name;
    EXPECT_TRUE(Loaded(list, 20000, true) == built) << c.name;
    // The same strips (the header's first page also says when it was made).
    EXPECT_TRUE(Read(cache).substr(4096) == good.substr(4096)) << c.name;
  }

  // Threads that look words up at once in a store whose damaged strips are built again on
  // their first use all see the built store.
  ASSERT_TRUE(WriteFileAtomic(cache, flip(good.size() / 3)));
  const Alphabet a = German();
  RecordingPrompter p;
  BogPoint fresh(20000);
  BogPoint mapped(20000);
  ASSERT_TRUE(LoadDictionary(fresh, list, a, p));
  ASSERT_TRUE(LoadDictionary(mapped, list, a, p, nullptr, &place_));
  const std::vector<std::string> patterns = {"?????????",      "A????", "??X?",      "Q??????????",
                                             "??????????????", "Z??",   "????E????E"};
  std::vector<std::vector<std::string>> found(4);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < found.size(); ++t) {
    threads.emplace_back([&, t] {
      for (const std::string& pattern : patterns) {
        for (const std::string& w : testing::Matches(mapped, a, pattern)) found[t].push_back(w);
      }
    });
  }
  for (std::thread& t : threads) t.join();
  std::vector<std::string> expected;
  for (const std::string& pattern : patterns) {
    for (const std::string& w : testing::Matches(fresh, a, pattern)) expected.push_back(w);
  }
  for (const auto& f : found) EXPECT_TRUE(f == expected);
  EXPECT_TRUE(StoreImage(mapped) == StoreImage(fresh));

  // A folder in the cache's place: the load goes on without a cache.
  EXPECT_EQ(StatusOf(cache).kind, PathKind::kMissing);  // gone with the damaged strip
  ASSERT_EQ(::mkdir(cache.c_str(), 0777), 0);
  EXPECT_TRUE(Loaded(list, 20000, true) == built);
  EXPECT_EQ(StatusOf(cache).kind, PathKind::kFolder);
}

// The list's contents are hashed again only when its file may have changed since the cache
// was made; then they decide.
TEST_F(StoreCacheTest, ContentsAreHashedOnlyWhenTheListMayHaveChanged) {
  const Alphabet a = German();
  RecordingPrompter p;
  const std::string list = Write("words.txt", WordList(4, 2000));
  BogPoint built(20000);
  ASSERT_TRUE(LoadDictionary(built, list, a, p));
  ContentHash contents;
  const std::string bytes = Read(list);
  contents.Add(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());

  StoreCacheKey key = MakeStoreCacheKey(list, a, BogPoint(20000));
  key.list_size = contents.size();
  key.list_hash = contents.Value();
  key.list_identity = {1, 2, bytes.size(), 1000, 1000};  // last changed long before now
  const std::string file = folder_ + "/made.kqcache";
  std::string why;
  ASSERT_TRUE(WriteStoreCache(file, key, built, &why)) << why;

  struct Case {
    const char* name;
    FileIdentity now;
    std::string hashed;  // the contents hash_list hands over
    bool serves;
    bool hashes;
  };
  const std::vector<Case> cases = {
      {"untouched", key.list_identity, "", true, false},
      {"another last change, same contents", {1, 2, bytes.size(), 1000, 5000}, bytes, true, true},
      {"another file, other contents", {1, 3, bytes.size(), 1000, 1000}, bytes + "X", false, true},
      {"identity unknown", {}, bytes, true, true},
  };
  for (const Case& c : cases) {
    StoreCacheKey now = key;
    now.list_identity = c.now;
    int calls = 0;
    const auto hash_list = [&](ContentHash* h) {
      ++calls;
      h->Add(reinterpret_cast<const uint8_t*>(c.hashed.data()), c.hashed.size());
      return true;
    };
    BogPoint store(20000);
    const bool served = ReadStoreCache(
        file, now, hash_list, store, [](int len) { return Ordstribe(len, 0, 0); }, &why);
    EXPECT_EQ(served, c.serves) << c.name << ": " << why;
    EXPECT_EQ(calls, c.hashes ? 1 : 0) << c.name;
    if (served) {
      EXPECT_TRUE(StoreImage(store) == StoreImage(built)) << c.name;
    }
  }

  // A cache made right after the list's last change never skips the hashing.
  key.list_identity.changed_ns = key.list_identity.modified_ns =
      std::chrono::duration_cast<std::chrono::nanoseconds>(
          std::chrono::system_clock::now().time_since_epoch())
          .count();
  ASSERT_TRUE(WriteStoreCache(file, key, built, &why)) << why;
  int calls = 0;
  BogPoint store(20000);
  EXPECT_TRUE(ReadStoreCache(
      file, key,
      [&](ContentHash* h) {
        ++calls;
        h->Add(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        return true;
      },
      store, [](int len) { return Ordstribe(len, 0, 0); }, &why));
  EXPECT_EQ(calls, 1);
}

// Writing a cache clears the folder of caches that serve no list any more.
TEST_F(StoreCacheTest, CachesOfListsThatAreGoneAreRemoved) {
  const std::string gone = Write("gone.txt", WordList(1, 300));
  const std::string kept = Write("kept.txt", WordList(2, 300));
  Loaded(gone, 20000, true);
  Loaded(kept, 20000, true);
  const std::string stranger = place_.folder + "/notes.txt";
  const std::string damaged = place_.folder + "/0000-damaged.kqcache";
  ASSERT_TRUE(WriteFileAtomic(stranger, "mine"));
  ASSERT_TRUE(WriteFileAtomic(damaged, "not a cache"));
  ASSERT_EQ(::unlink(gone.c_str()), 0);

  const std::string other = Write("other.txt", WordList(3, 300));
  Loaded(other, 20000, true);
  EXPECT_EQ(StatusOf(StoreCacheFile(gone, place_)).kind, PathKind::kMissing);
  EXPECT_EQ(StatusOf(damaged).kind, PathKind::kMissing);
  EXPECT_EQ(StatusOf(StoreCacheFile(kept, place_)).kind, PathKind::kRegular);
  EXPECT_EQ(StatusOf(StoreCacheFile(other, place_)).kind, PathKind::kRegular);
  EXPECT_EQ(StatusOf(stranger).kind, PathKind::kRegular);
}

TEST_F(StoreCacheTest, NoCacheOfALoadThatDroppedWords) {
  const std::string list = Write("bad.txt", "OMA\nOH1\nOPA\n");
  for (int load = 0; load < 2; ++load) {
    RecordingPrompter p;
    BogPoint store(20000);
    ASSERT_TRUE(LoadDictionary(store, list, German(), p, nullptr, &place_));
    EXPECT_EQ(p.messages().size(), 2u) << "the alphabet message and the summary, every load";
  }
  EXPECT_EQ(StatusOf(place_.folder).kind, PathKind::kMissing);
}

// The rules Borrow checks, broken one at a time in a copy of a real strip's blocks (as a cache
// file whose checksums were made to fit could break them).
TEST(StripBorrow, ImagesThatWouldLeadALookupAstrayAreNeverRead) {
  const Alphabet a = German();
  RecordingPrompter p;
  BogPoint store(1000);
  Random random(3);
  for (int i = 0; i < 3000; ++i) {
    std::string w(5, 'A');
    for (char& c : w) c = static_cast<char>('A' + random.Rand() % 26);
    store.InsertWord(w, a, p);
  }
  const Ordstribe::Image real = store.strip(5).image();
  struct Blocks {
    Ordstribe::Image im;
    std::vector<Ordstribe::Chain> chains;
    std::vector<LetterSet> sets;
    std::vector<uint32_t> cells;
    std::vector<uint32_t> table;
  };
  const auto copy = [&] {
    auto b = std::make_shared<Blocks>();
    b->im = real;
    b->chains.assign(real.chains, real.chains + real.chain_count());
    b->sets.assign(real.pair_sets, real.pair_sets + real.pair_set_count());
    b->cells.assign(real.cells, real.cells + real.cell_count());
    b->table.assign(real.table, real.table + real.table_size);
    return b;
  };
  const auto first_member = [](const Blocks& b) {
    for (const Ordstribe::Chain& c : b.chains) {
      if (c.head != 0) return c.head;
    }
    return 0u;
  };
  struct Case {
    const char* name;
    std::function<void(Blocks&)> damage;
  };
  const std::vector<Case> cases = {
      {"a link to a later cell (a loop)",
       [&](Blocks& b) { b.cells[5 * 3 + 1] = (b.cells[16] & ~kMaxStripCells) | (5 * 40 + 1); }},
      {"a link into slot 0",
       [&](Blocks& b) { b.cells[5 * 9] = (b.cells[45] & ~kMaxStripCells) | 2; }},
      {"a link past the slots taken", [&](Blocks& b) { b.cells[5 * 9] |= kMaxStripCells; }},
      {"a head past the slots taken", [&](Blocks& b) { b.chains[3].head = 5 * b.im.next_slot; }},
      {"a head at another position", [&](Blocks& b) { b.chains[3].head = first_member(b) + 1; }},
      {"chain counts that miss a word", [&](Blocks& b) { b.chains[3].count -= 1; }},
      {"a word in the spare slot", [&](Blocks& b) { b.cells[b.cells.size() - 2] = 0x41000000; }},
      {"a table entry past the slots taken",
       [&](Blocks& b) {
         for (uint32_t& e : b.table) {
           if (e != 0) {
             e = (e & 0xFF800000u) | static_cast<uint32_t>(b.im.next_slot);
             break;
           }
         }
       }},
      {"a table without an empty entry",
       [&](Blocks& b) {
         for (uint32_t& e : b.table) {
           if (e == 0) e = 0xFFFFFFFFu;
         }
         b.im.table_filled = b.im.table_size;
       }},
      {"a next slot beyond the capacity", [&](Blocks& b) { b.im.capacity = b.im.next_slot - 3; }},
      {"more words than slots", [&](Blocks& b) { b.im.word_count = b.im.next_slot; }},
      {"another length", [&](Blocks& b) { b.im.length = 6; }},
  };
  // The strip made again when the check fails: a strip of the same length with no words.
  bool rebuilt = false;
  const auto rebuild = [&rebuilt] {
    rebuilt = true;
    return Ordstribe(5, 100, 500);
  };
  for (const Case& c : cases) {
    auto b = copy();
    c.damage(*b);
    b->im.chains = b->chains.data();
    b->im.pair_sets = b->sets.data();
    b->im.cells = b->cells.data();
    b->im.table = b->table.data();
    // The checksum made to fit (over the blocks as they are): the rules alone must refuse.
    Ordstribe::Image blocks = b->im;
    blocks.length = real.length;
    Ordstribe strip;
    std::string why;
    rebuilt = false;
    if (!strip.Borrow(5, b->im, b, {Ordstribe::Checksum(blocks), rebuild, {}}, &why)) {
      EXPECT_FALSE(why.empty()) << c.name;  // the counters are checked at once
      EXPECT_EQ(strip.length(), 0) << c.name;
      continue;
    }
    // The blocks on the first use: the strip is the rebuilt one before anything is read.
    strip.EnsureChecked();
    EXPECT_EQ(strip.word_count(), 0) << c.name;
    EXPECT_TRUE(rebuilt) << c.name;
  }
  auto intact = copy();
  intact->im.chains = intact->chains.data();
  intact->im.pair_sets = intact->sets.data();
  intact->im.cells = intact->cells.data();
  intact->im.table = intact->table.data();
  const uint64_t checksum = Ordstribe::Checksum(intact->im);
  Ordstribe strip;
  std::string why;
  rebuilt = false;
  ASSERT_TRUE(strip.Borrow(5, intact->im, intact, {checksum, rebuild, {}}, &why)) << why;
  strip.EnsureChecked();
  EXPECT_EQ(testing::StripImage(strip), testing::StripImage(store.strip(5)));
  EXPECT_FALSE(rebuilt);

  // A changed letter breaks no rule; the checksum refuses it.
  intact->cells[5 * 7 + 2] ^= 0x01000000;
  Ordstribe changed;
  ASSERT_TRUE(changed.Borrow(5, intact->im, intact, {checksum, rebuild, {}}, &why));
  changed.EnsureChecked();
  EXPECT_EQ(changed.word_count(), 0);
  EXPECT_TRUE(rebuilt);
}

}  // namespace
}  // namespace kq
