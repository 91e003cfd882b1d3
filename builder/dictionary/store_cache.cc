// The store cache file: a header with the key and one record per strip, then per strip one
// section (page-aligned) with its chains, letter index, cells and word table as the store
// holds them in memory.
#include "builder/dictionary/store_cache.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>
#include <type_traits>

#include "builder/dictionary/image_sum.h"
#include "platform/cache_file.h"
#include "platform/file_info.h"
#include "platform/install_files.h"

namespace kq {
namespace {

// The cache format; any change to the layout or to what a load stores changes it.
constexpr char kMagic[8] = {'K', 'Q', 'S', 'T', 'O', 'R', 'E', '5'};
constexpr uint32_t kByteOrder = 0x01020304;
constexpr size_t kSectionAlign = 4096;
constexpr char kCacheExtension[] = ".kqcache";
// Age after which a temporary cache file is taken for left behind.
constexpr int kStaleTemporarySeconds = 3600;
// Room for the list's full path in the header, its terminating NUL included.
constexpr size_t kListPathRoom = 2048;

struct StripRecord {
  int32_t word_count;
  int32_t next_slot;
  uint32_t table_size;
  uint32_t table_filled;
  uint32_t table_room;
  uint32_t padding;
  uint64_t offset;  // of the strip's section in the file
  uint64_t bytes;   // of the section without its padding
  uint64_t checksum;
};

struct Header {
  char magic[8];
  uint32_t byte_order;
  uint32_t header_bytes;
  uint32_t max_strip_cells;
  uint32_t letter_count;
  uint32_t strip_count;
  uint32_t chain_bytes;
  uint64_t list_size;
  uint64_t list_hash;
  FileIdentity list_identity;
  int64_t written_ns;  // when the cache was made, by the file system's clock
  uint64_t alphabet_hash;
  int32_t language;
  int32_t padding;
  int32_t increment[kStripCount];
  StripRecord strips[kStripCount];
  char list_path[kListPathRoom];  // NUL-terminated
  uint64_t checksum;              // of every byte before it
};
static_assert(std::is_trivially_copyable_v<Header>);
static_assert(sizeof(Header) == 168 + sizeof(FileIdentity) + 8 + kStripCount * sizeof(StripRecord) +
                                    kListPathRoom + 8,
              "no padding the compiler adds: every byte of the header is written");
static_assert(std::is_trivially_copyable_v<Ordstribe::Chain> && sizeof(Ordstribe::Chain) == 8);

uint64_t Rotate(uint64_t x, int r) {
  return (x << r) | (x >> (64 - r));
}

uint64_t Mix(uint64_t h) {
  return ImageSum::Mix(h);
}

uint64_t HeaderChecksum(const Header& h) {
  ContentHash hash;
  hash.Add(reinterpret_cast<const uint8_t*>(&h), offsetof(Header, checksum));
  return hash.Value();
}

uint64_t AlphabetHash(const Alphabet& a) {
  ContentHash hash;
  hash.Add(reinterpret_cast<const uint8_t*>(a.display_table()), 32);
  hash.Add(a.input_table(), 256);
  hash.Add(reinterpret_cast<const uint8_t*>(a.upper_table()), 256);
  return hash.Value();
}

size_t AlignUp(size_t n, size_t to) {
  return (n + to - 1) / to * to;
}

// The capacity a strip reports once `words` words were stored in it, one after the other,
// from an empty strip: raised by whole increments as the words came. -1 when it could not
// have grown that far.
int64_t GrownCapacity(int32_t empty_capacity, int32_t increment, int64_t words) {
  if (words <= empty_capacity) return empty_capacity;
  if (increment <= 0) return -1;
  return empty_capacity + (words - empty_capacity + increment - 1) / increment * increment;
}

// The image of a strip of the store that was `empty` before the load.
Ordstribe::Image ImageOf(int len, const StripRecord& r, const Ordstribe& empty) {
  Ordstribe::Image im;
  im.length = len;
  im.word_count = r.word_count;
  const int64_t capacity = GrownCapacity(empty.capacity(), empty.increment(), r.next_slot - 1);
  im.capacity = capacity > INT32_MAX ? -1 : static_cast<int32_t>(capacity);
  im.increment = empty.increment();
  im.next_slot = r.next_slot;
  im.table_size = r.table_size;
  im.table_filled = r.table_filled;
  im.table_room = r.table_room;
  return im;
}

// The bytes of a strip's section: chains, letter index, cells, word table.
size_t SectionBytes(const Ordstribe::Image& im) {
  return im.chain_count() * sizeof(Ordstribe::Chain) + im.pair_set_count() * sizeof(LetterSet) +
         im.cell_count() * 4 + static_cast<size_t>(im.table_size) * 4;
}

// Points the image's blocks into a section.
void PlaceBlocks(const uint8_t* section, Ordstribe::Image* im) {
  const uint8_t* p = section;
  im->chains = reinterpret_cast<const Ordstribe::Chain*>(p);
  p += im->chain_count() * sizeof(Ordstribe::Chain);
  im->pair_sets = reinterpret_cast<const LetterSet*>(p);
  p += im->pair_set_count() * sizeof(LetterSet);
  im->cells = reinterpret_cast<const uint32_t*>(p);
  p += im->cell_count() * 4;
  im->table = reinterpret_cast<const uint32_t*>(p);
}

bool SameKey(const Header& h, const StoreCacheKey& key) {
  return h.list_path[kListPathRoom - 1] == '\0' && key.list_path == h.list_path &&
         h.alphabet_hash == key.alphabet_hash && h.language == key.language &&
         std::memcmp(h.increment, key.increment, sizeof h.increment) == 0;
}

}  // namespace

void ContentHash::Block(const uint8_t* p) {
  for (int k = 0; k < 4; ++k) {
    uint64_t v;
    std::memcpy(&v, p + 8 * k, 8);
    lanes_[k] = Rotate(lanes_[k] + v * 0xC2B2AE3D27D4EB4Full, 31) * 0x9E3779B185EBCA87ull;
  }
}

void ContentHash::Add(const uint8_t* data, size_t size) {
  total_ += size;
  if (pending_size_ != 0) {
    const size_t take = std::min(size, sizeof pending_ - pending_size_);
    std::memcpy(pending_ + pending_size_, data, take);
    pending_size_ += take;
    data += take;
    size -= take;
    if (pending_size_ < sizeof pending_) return;
    Block(pending_);
    pending_size_ = 0;
  }
  for (; size >= sizeof pending_; data += sizeof pending_, size -= sizeof pending_) Block(data);
  std::memcpy(pending_, data, size);
  pending_size_ = size;
}

uint64_t ContentHash::Value() const {
  uint64_t h = Mix(total_);
  for (int k = 0; k < 4; ++k) h = Mix(h ^ lanes_[k]) + Rotate(lanes_[k], 7 * k + 3);
  for (size_t i = 0; i < pending_size_; ++i) h = (h ^ pending_[i]) * 0x100000001B3ull;
  return Mix(h);
}

// How long after the list's last change the cache must have been made for an unchanged
// identity to prove unchanged contents: a change within the same tick of the file system's
// clock as the reading would leave the identity as it was.
constexpr int64_t kSettledNs = 2'000'000'000;

// Whether the list's file is the one the cache was made from, untouched since (then its
// contents need no hashing).
bool ListUntouched(const Header& h, const FileIdentity& now) {
  return now != FileIdentity() && now == h.list_identity &&
         h.list_identity.changed_ns + kSettledNs < h.written_ns &&
         h.list_identity.modified_ns + kSettledNs < h.written_ns;
}

// The list's full path, as caches record it.
std::string FullPath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(path, error);
  return (error ? std::filesystem::path(path) : full).lexically_normal().string();
}

StoreCacheKey MakeStoreCacheKey(const std::string& list_path, const Alphabet& alphabet,
                                const BogPoint& store) {
  StoreCacheKey key;
  key.list_path = FullPath(list_path);
  key.language = alphabet.language();
  key.alphabet_hash = AlphabetHash(alphabet);
  for (int len = 0; len < kStripCount; ++len) key.increment[len] = store.Increment(len);
  return key;
}

std::string StoreCacheFile(const std::string& list_path, const StoreCachePlace& place) {
  const std::string full = FullPath(list_path);
  if (full.size() >= kListPathRoom) return "";
  ContentHash hash;
  hash.Add(reinterpret_cast<const uint8_t*>(full.data()), full.size());
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash.Value()));
  // The list's name only helps a reader of the folder; it is cut to keep within a name's limit.
  const std::string name = std::filesystem::path(full).filename().string().substr(0, 120);
  return place.folder + "/" + hex + "-" + name + kCacheExtension;
}

bool ReadStoreCache(const std::string& cache_path, const StoreCacheKey& key,
                    const std::function<bool(ContentHash*)>& hash_list, BogPoint& store,
                    const std::function<Ordstribe(int len)>& rebuild, std::string* why) {
  std::shared_ptr<const MappedFile> file = MappedFile::Open(cache_path, why);
  if (!file) return false;
  Header h;
  if (file->size() < sizeof h) {
    *why = "too short";
    return false;
  }
  std::memcpy(&h, file->data(), sizeof h);
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.byte_order != kByteOrder ||
      h.header_bytes != sizeof h || h.max_strip_cells != kMaxStripCells ||
      h.letter_count != kLetterCount || h.strip_count != kStripCount ||
      h.chain_bytes != sizeof(Ordstribe::Chain)) {
    *why = "another format";
    return false;
  }
  if (h.checksum != HeaderChecksum(h)) {
    *why = "a damaged header";
    return false;
  }
  if (!SameKey(h, key)) {
    *why = "made from another list, alphabet or store size";
    return false;
  }
  if (!ListUntouched(h, key.list_identity)) {
    ContentHash contents;
    if (!hash_list(&contents) || contents.size() != h.list_size ||
        contents.Value() != h.list_hash) {
      *why = "made from other contents of the list";
      return false;
    }
  }
  Ordstribe strips[kStripCount];
  for (int len = kMinWordLength; len <= kMaxWordLength; ++len) {
    const StripRecord& r = h.strips[len];
    Ordstribe::Image im = ImageOf(len, r, store.strip(len));
    // Counters checked for range before any size is reckoned from them.
    if (r.next_slot < 1 || r.next_slot > static_cast<int32_t>(kMaxStripCells)) {
      *why = "a damaged strip record";
      return false;
    }
    const size_t bytes = SectionBytes(im);
    if (r.bytes != bytes || r.offset % kSectionAlign != 0 || r.offset > file->size() ||
        bytes > file->size() - r.offset) {
      *why = "a damaged strip record";
      return false;
    }
    PlaceBlocks(file->data() + r.offset, &im);
    std::string problem;
    // A strip that passed lets go of its pages: a lookup reads them again as it needs them,
    // and a command that only counts (the statistics) holds one strip at a time.
    const size_t offset = r.offset;
    Ordstribe::DeferredCheck check{r.checksum, [rebuild, len] { return rebuild(len); },
                                   [file, offset, bytes] { file->Release(offset, bytes); }};
    if (!strips[len].Borrow(len, im, file, std::move(check), &problem)) {
      *why = "a strip record that breaks the store's rules (" + problem + ")";
      return false;
    }
  }
  for (int len = kMinWordLength; len <= kMaxWordLength; ++len) {
    store.ReplaceStrip(len, std::move(strips[len]));
  }
  return true;
}

bool WriteStoreCache(const std::string& cache_path, const StoreCacheKey& key, const BogPoint& store,
                     std::string* why) {
  Header h{};  // every byte 0, as the header has no padding
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.byte_order = kByteOrder;
  h.header_bytes = sizeof h;
  h.max_strip_cells = kMaxStripCells;
  h.letter_count = kLetterCount;
  h.strip_count = kStripCount;
  h.chain_bytes = sizeof(Ordstribe::Chain);
  h.list_size = key.list_size;
  h.list_hash = key.list_hash;
  h.list_identity = key.list_identity;
  h.written_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
  h.alphabet_hash = key.alphabet_hash;
  h.language = key.language;
  if (key.list_path.size() >= kListPathRoom) {
    *why = "the list's path is too long to be recorded";
    return false;
  }
  std::memcpy(h.list_path, key.list_path.data(), key.list_path.size());
  std::memcpy(h.increment, key.increment, sizeof h.increment);

  static const char kZeros[kSectionAlign] = {};
  std::vector<std::string_view> pieces;
  pieces.emplace_back();  // the header, once its records are complete
  size_t offset = AlignUp(sizeof h, kSectionAlign);
  pieces.emplace_back(kZeros, offset - sizeof h);
  for (int len = kMinWordLength; len <= kMaxWordLength; ++len) {
    const Ordstribe& s = store.strip(len);
    if (!s.letter_index_exact()) {
      *why = "the store's letter index is not exact";
      return false;
    }
    const Ordstribe::Image im = s.image();
    const auto block = [](const void* p, size_t bytes) {
      return std::string_view(static_cast<const char*>(p), bytes);
    };
    pieces.push_back(block(im.chains, im.chain_count() * sizeof(Ordstribe::Chain)));
    pieces.push_back(block(im.pair_sets, im.pair_set_count() * sizeof(LetterSet)));
    pieces.push_back(block(im.cells, im.cell_count() * 4));
    pieces.push_back(block(im.table, static_cast<size_t>(im.table_size) * 4));
    const size_t bytes = SectionBytes(im);
    StripRecord& r = h.strips[len];
    r.word_count = im.word_count;
    r.next_slot = im.next_slot;
    r.table_size = im.table_size;
    r.table_filled = im.table_filled;
    r.table_room = im.table_room;
    r.offset = offset;
    r.bytes = bytes;
    r.checksum = Ordstribe::Checksum(im);
    const size_t padded = AlignUp(bytes, kSectionAlign);
    pieces.emplace_back(kZeros, padded - bytes);
    offset += padded;
  }
  h.checksum = HeaderChecksum(h);
  pieces[0] = std::string_view(reinterpret_cast<const char*>(&h), sizeof h);
  return WriteCacheFile(cache_path, pieces, why);
}

void PruneStoreCaches(const StoreCachePlace& place) {
  std::vector<std::string> names;
  if (!ListFolderFiles(place.folder, &names)) return;
  const std::string_view extension = kCacheExtension;
  for (const std::string& name : names) {
    // Temporary files of writers that ended early (a full disk, a killed program), once
    // they are old enough that no writer can still be at work on them.
    if (name.find(std::string(kCacheExtension) + ".tmp") != std::string::npos) {
      RemoveIfStale(place.folder + "/" + name, kStaleTemporarySeconds);
      continue;
    }
    if (name.size() <= extension.size() ||
        name.compare(name.size() - extension.size(), extension.size(), extension) != 0) {
      continue;
    }
    const std::string path = place.folder + "/" + name;
    // Only the header, read without mapping the file and without blocking: a pipe, device
    // or link under a cache's name is none of ours and stays.
    Header h;
    if (StatusOf(path).kind != PathKind::kRegular) continue;
    bool serves = ReadFileStart(path, &h, sizeof h);
    if (serves) {
      serves = std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 && h.header_bytes == sizeof h &&
               h.checksum == HeaderChecksum(h) && h.list_path[kListPathRoom - 1] == '\0' &&
               StatusOf(h.list_path).kind == PathKind::kRegular;
    }
    if (!serves) std::remove(path.c_str());
  }
}

}  // namespace kq
