// The compact form of a set of layouts, made at build time from files that were checked then, so
// the game starts without parsing JSON and reads each symbol, template and screen when it is first
// asked for. The file:
//   "TENRING-LAYOUTS\n", u32 version, u64 FNV-1a hash of everything after it,
//   the files the objects came from (for messages), then three indexes (symbols, templates,
//   screens: name, offset, size and u64 FNV-1a hash of its record in the data that follows),
//   then the data. A record is checked against its own hash when it is read, so a pack changed
//   under a running game is found out, not misread.
// Numbers are little-endian; a double is its 8 bytes; a string is u32 size and its bytes.
#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <type_traits>

#include "engine/AssetFiles.h"
#include "engine/Layout.h"
#include "engine/LayoutFields.h"

namespace tenring {

// Packs layout records into one binary file and reads them back one at a time. writePack
// serialises each symbol, template and screen on its own, hashes it and lists its place in an
// index; loadPack checks the whole file, keeps it open and holds just the indexes. The find
// methods then go through loadedOrRead, which reads a record, checks its hash, unpacks it and
// keeps it in the library's maps. Packer and Unpacker offer the same calls, so the templates from
// shape to source fix the byte order for both directions. Spans count from `data`, and file
// numbers index `files`.
struct LayoutLibrary::Pack {
    struct Span {
        uint32_t at = 0, size = 0;  // within data
        uint64_t hash = 0;          // of the record's bytes
    };
    std::string file;
    // Kept open: a record is read from the file when it is first asked for.
    std::unique_ptr<AssetFile> in;
    size_t data = 0;  // where the records start
    std::vector<std::string> files;
    std::map<std::string, Span> symbols, templates, screens;
};

namespace {

constexpr char kMagic[] = "TENRING-LAYOUTS\n";
// Leaves out the terminating zero of the literal, so 16 bytes are written and compared.
constexpr size_t kMagicSize = sizeof kMagic - 1;
// Raise this whenever the order, type or number of values in a record changes, including a change
// to the list in forEachField. Records carry no field names, so a reader with another order would
// misread them.
constexpr uint32_t kVersion = 3;
// 16 bytes of magic, 4 of version and 8 of hash: the body starts at byte 28.
constexpr size_t kHeaderSize = kMagicSize + 4 + 8;

constexpr uint64_t kFnvStart = 14695981039346656037ull;

uint64_t fnv1a(std::string_view bytes, uint64_t h = kFnvStart) {
    // The loop variable is unsigned so that a byte such as 0xff enters as 255; a signed char would
    // be extended to 64 bits and change the hash. An empty input gives the start value back.
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Appends values. Its calls mirror Unpacker's, so one description of each record serves both.
class Packer {
  public:
    // Lets a shared description leave out, at compile time, the steps that make sense in one
    // direction only, such as creating a timeline.
    static constexpr bool reading = false;
    explicit Packer(std::map<std::string, uint32_t>& files) : files_(files) {}

    // The overloads take exact types. A size_t fits several of them equally well and would not
    // compile, which is why sizes are cast to uint32_t before the call.
    void operator()(const uint8_t& v) { out_.push_back(char(v)); }
    void operator()(const bool& v) { out_.push_back(v ? 1 : 0); }
    void operator()(const uint32_t& v) {
        // Lowest byte first whatever the machine: 258 is written as 02 01 00 00.
        for (int i = 0; i < 4; ++i) out_.push_back(char(v >> (8 * i) & 0xff));
    }
    // A negative number goes out as its two's complement bits, so -1 becomes 0xffffffff and the
    // reader's cast back to int restores it.
    void operator()(const int& v) { (*this)(uint32_t(v)); }
    void operator()(const double& v) {
        // The bits are copied, not converted, so each value comes back exactly. 1.0 is
        // 0x3ff0000000000000: the low word 0 goes first, then 0x3ff00000.
        const auto u = std::bit_cast<uint64_t>(v);
        (*this)(uint32_t(u)), (*this)(uint32_t(u >> 32));
    }
    void operator()(const std::string& v) {
        (*this)(uint32_t(v.size()));
        out_ += v;
    }
    void operator()(const Color& c) { (*this)(c.r), (*this)(c.g), (*this)(c.b), (*this)(c.a); }
    template <class E>
    void enumeration(const E& e, int /*count*/) {
        (*this)(uint8_t(e));
    }
    void file(const std::string& name) {
        // A new name gets the next free number, since the size is taken before the insertion; a
        // known name keeps the one it has. Numbers therefore run from 0 without gaps, which
        // writePack relies on when it turns the map round.
        auto [it, added] = files_.emplace(name, uint32_t(files_.size()));
        (*this)(it->second);
    }
    template <class T, class F>
    void optional(const std::optional<T>& v, F each) {
        (*this)(v.has_value());
        if (v) each(*v);
    }
    template <class T>
    void optional(const std::optional<T>& v) {
        optional(v, [this](const T& x) { (*this)(x); });
    }
    template <class T, class F>
    void list(const std::vector<T>& v, F each) {
        (*this)(uint32_t(v.size()));
        for (const T& x : v) each(x);
    }
    template <class K, class V, class F>
    void map(const std::map<K, V>& m, F each) {
        (*this)(uint32_t(m.size()));
        // Keys go out in the map's sorted order, so equal maps give equal bytes.
        for (const auto& [k, v] : m) {
            (*this)(k);
            each(v);
        }
    }
    // Moves the buffer out, so call it once, after the last value.
    std::string take() { return std::move(out_); }

  private:
    std::map<std::string, uint32_t>& files_;
    std::string out_;
};

// Reads values back, refusing to read past its record.
class Unpacker {
  public:
    // The bytes and the table of files are held by view and reference; both must outlive this
    // object. The strings it hands out are copies.
    static constexpr bool reading = true;
    Unpacker(std::string_view bytes, const std::vector<std::string>& files, std::string packFile,
             std::string where)
        : in_(bytes), files_(files), packFile_(std::move(packFile)), where_(std::move(where)) {}

    [[noreturn]] void fail(const std::string& what) const {
        throw LayoutError(packFile_, where_, "damaged layout pack: " + what);
    }
    void operator()(uint8_t& v) { v = uint8_t(take(1)[0]); }
    void operator()(bool& v) {
        uint8_t b = 0;
        (*this)(b);
        // Packer writes just 0 or 1 here, so another value means that the bytes are damaged or
        // read out of step.
        if (b > 1) fail("a flag that is neither 0 nor 1");
        v = b == 1;
    }
    void operator()(uint32_t& v) {
        const std::string_view b = take(4);
        v = 0;
        // The cast to uint8_t comes first because a plain char may be negative, and its sign bits
        // would spill into the higher bytes.
        for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(b[size_t(i)])) << (8 * i);
    }
    void operator()(int& v) {
        uint32_t u = 0;
        (*this)(u);
        v = int(u);
    }
    void operator()(double& v) {
        uint32_t lo = 0, hi = 0;
        (*this)(lo), (*this)(hi);
        v = std::bit_cast<double>(uint64_t(hi) << 32 | lo);
    }
    void operator()(std::string& v) {
        uint32_t n = 0;
        (*this)(n);
        // take refuses a length beyond the record before any string of that size is allocated.
        v = std::string(take(n));
    }
    void operator()(Color& c) { (*this)(c.r), (*this)(c.g), (*this)(c.b), (*this)(c.a); }
    template <class E>
    void enumeration(E& e, int count) {
        uint8_t b = 0;
        (*this)(b);
        // `count` is one more than the last known value: with a count of 3, the bytes 0 to 2 pass
        // and 3 is refused before the cast.
        if (b >= count) fail("an unknown kind " + std::to_string(b));
        e = E(b);
    }
    void file(std::string& name) {
        uint32_t i = 0;
        (*this)(i);
        if (i >= files_.size()) fail("a file number past the table of files");
        name = files_[i];
    }
    template <class T, class F>
    void optional(std::optional<T>& v, F each) {
        bool has = false;
        (*this)(has);
        // Drops what the target held, so an absent value reads as absent even into an object used
        // before.
        v.reset();
        if (has) each(v.emplace());
    }
    template <class T>
    void optional(std::optional<T>& v) {
        optional(v, [this](T& x) { (*this)(x); });
    }
    template <class T, class F>
    void list(std::vector<T>& v, F each) {
        uint32_t n = 0;
        (*this)(n);
        // Each element takes at least one byte, so a count above the bytes left cannot be true.
        // Checking before the resize keeps a damaged count from asking for a huge allocation.
        if (n > in_.size()) fail("a list longer than the rest of its record");
        v.clear();
        v.resize(n);
        for (T& x : v) each(x);
    }
    template <class K, class V, class F>
    void map(std::map<K, V>& m, F each) {
        uint32_t n = 0;
        (*this)(n);
        if (n > in_.size()) fail("a table longer than the rest of its record");
        m.clear();
        for (uint32_t i = 0; i < n; ++i) {
            K k{};
            (*this)(k);
            // The value is read in place in the map. A key met twice is read into the same entry,
            // so the later one stands.
            each(m[k]);
        }
    }
    void end() const {
        // Leftover bytes mean that reader and writer disagree about the record, even if each value
        // looked valid.
        if (!in_.empty()) fail(std::to_string(in_.size()) + " bytes left over after the record");
    }
    size_t left() const { return in_.size(); }

  private:
    std::string_view take(size_t n) {
        // Every read ends up here, so this one test keeps them all inside the record.
        if (n > in_.size()) fail("a record cut short");
        std::string_view out = in_.substr(0, n);
        in_.remove_prefix(n);
        return out;
    }
    std::string_view in_;
    const std::vector<std::string>& files_;
    std::string packFile_, where_;
};

// One description per record: T is the record, const when it is being packed.
template <class Io, class T>
void shape(Io& io, T& s) {
    // The count comes from the last enumerator. A kind added after Line needs this changed, or the
    // reader refuses it.
    io.enumeration(s.kind, int(ShapeKind::Line) + 1);
    io(s.x), io(s.y), io(s.w), io(s.h), io(s.r), io(s.r2);
    io.list(s.points, [&io](auto& p) { io(p.x), io(p.y); });
    io(s.fill.from);
    io.optional(s.fill.to);
    io(s.fill.x1), io(s.fill.y1), io(s.fill.x2), io(s.fill.y2), io(s.fill.none);
    io.optional(s.stroke, [&io](auto& st) { io(st.color), io(st.width); });
}

template <class Io, class T>
void text(Io& io, T& t) {
    io(t.text), io(t.color), io(t.size);
    // As with the shape kinds, Right must stay the last alignment for this count to hold.
    io.enumeration(t.align, int(TextAlign::Right) + 1);
    io(t.bold), io(t.x), io(t.y), io(t.w), io(t.h);
}

template <class Io, class T>
void action(Io& io, T& a) {
    // Packing writes the index of the variant's current alternative. When reading, this first
    // value is just a placeholder that the next line overwrites.
    uint8_t kind = uint8_t(a.index());
    io(kind);
    if constexpr (Io::reading) {
        // The numbers must match the order of the alternatives in the variant. Assigning one makes
        // it current, so the get_if lines below find it and fill in its fields; a HoldAction has
        // none to read.
        if (kind == 0) a = PlaySoundAction{};
        if (kind == 1) a = HoldAction{};
        if (kind == 2) a = GotoAction{};
        if (kind > 2) io.fail("an unknown frame action " + std::to_string(kind));
    }
    if (auto* s = std::get_if<PlaySoundAction>(&a)) io(s->sound);
    if (auto* g = std::get_if<GotoAction>(&a)) io(g->frame), io(g->label), io(g->play);
}

template <class Io, class T>
void timeline(Io& io, T& tl) {
    io(tl.totalFrames), io(tl.autoplay);
    // `frame`, `list` and `keys` are the mapped values; the map call handles the keys itself.
    io.map(tl.labels, [&io](auto& frame) { io(frame); });
    io.map(tl.actions, [&io](auto& list) { io.list(list, [&io](auto& a) { action(io, a); }); });
    io.map(tl.keys, [&io](auto& keys) {
        io.list(keys, [&io](auto& k) {
            io(k.frame);
            io.optional(k.x), io.optional(k.y), io.optional(k.rotation);
            io.optional(k.scaleX), io.optional(k.scaleY), io.optional(k.alpha);
            io.optional(k.visible), io(k.ease);
        });
    });
}

// The value of one setting of an object, by its type.
template <class Io, class V>
void value(Io& io, V& v) {
    using T = std::remove_const_t<V>;
    // The type is compared without const, because V is const when packing. Types with no branch of
    // their own, such as double, bool and string, go to the overloads of Io.
    if constexpr (std::is_same_v<T, std::vector<Shape>>)
        io.list(v, [&io](auto& s) { shape(io, s); });
    else if constexpr (std::is_same_v<T, TextField>)
        text(io, v);
    else if constexpr (std::is_same_v<T, Rect>)
        io(v.x), io(v.y), io(v.w), io(v.h);
    else if constexpr (std::is_same_v<T, std::vector<std::string>>)
        io.list(v, [&io](auto& x) { io(x); });
    else
        io(v);
}

template <class Io, class T>
void node(Io& io, T& n) {
    // The order of the field list is the order of the bytes. A setting costs one flag byte when
    // absent; a name is always written, as four bytes of length when empty.
    layout::forEachField([&](const auto& f) {
        if constexpr (layout::isSetting<std::decay_t<decltype(f)>>)
            io.optional(n.*f.member, [&io](auto& v) { value(io, v); });
        else
            io(n.*f.member);
    });
    // Children are whole nodes written in place, so the recursion follows the tree and keeps their
    // drawing order as listed.
    io.list(n.children, [&io](auto& c) { node(io, c); });
    // Tells the reader whether a timeline follows; when reading, io replaces this value with the
    // stored flag.
    bool hasTimeline = n.timeline != nullptr;
    io(hasTimeline);
    if constexpr (Io::reading) {
        n.timeline.reset();
        if (hasTimeline) {
            // The node points to a const TimelineDef, so it is filled through a non-const pointer
            // first and handed over when complete.
            auto tl = std::make_shared<TimelineDef>();
            timeline(io, *tl);
            n.timeline = std::move(tl);
        }
    } else if (hasTimeline) {
        timeline(io, *n.timeline);
    }
    io.file(n.file), io(n.path);
}

template <class Io, class T>
void source(Io& io, T& s) {
    io(s.base);
    // An optional around the list keeps "shared" left out apart from "shared" given as an empty
    // list.
    io.optional(s.shared, [&io](auto& list) { io.list(list, [&io](auto& x) { io(x); }); });
    io.list(s.children, [&io](auto& c) { node(io, c); });
    io.list(s.set, [&io](auto& p) {
        io.list(p.paths, [&io](auto& x) { io(x); });
        node(io, p.node);
        io(p.jsonPath);
    });
    io.file(s.file), io(s.path);
}

// Reads one record of the pack into `out`.
template <class T, class Read>
void unpack(const LayoutLibrary::Pack& pack, const LayoutLibrary::Pack::Span& span,
            const std::string& where, T& out, Read read) {
    std::string bytes(span.size, '\0');
    std::string why;
    if (!pack.in->readAt(pack.data + span.at, bytes.data(), bytes.size(), why))
        throw LayoutError(pack.file, where, "cannot read the layout pack: " + why);
    // Checked before unpacking, so changed bytes are reported as such and not as some odd value
    // further on.
    if (fnv1a(bytes) != span.hash)
        throw LayoutError(pack.file, where,
                          "damaged layout pack: a record does not match its checksum (was the "
                          "pack written over while the game ran?)");
    Unpacker in(bytes, pack.files, pack.file, where);
    read(in, out);
    in.end();
}

}  // namespace

LayoutError LayoutLibrary::fault(const std::string& file, const std::string& path,
                                 const std::string& what) const {
    // Without a pack the fault names the layout file itself. With one, a fault in a.json is
    // reported under the pack's path and ends with "(in a.json)".
    if (!pack_) return LayoutError(file, path, what);
    return LayoutError(pack_->file, path, "damaged layout pack: " + what + " (in " + file + ")");
}

namespace {
using Index = std::map<std::string, LayoutLibrary::Pack::Span>;

// What was loaded by that name, or else its record in the pack, read now and kept.
template <class T>
const T* loadedOrRead(const LayoutLibrary::Pack* pack, std::map<std::string, T>& loaded,
                      Index LayoutLibrary::Pack::*index, const char* what,
                      const std::string& name) {
    // An entry already in the map wins over the pack's record of the same name.
    if (auto it = loaded.find(name); it != loaded.end()) return &it->second;
    if (!pack) return nullptr;
    auto at = (pack->*index).find(name);
    // Null means that neither place knows the name; a record that exists but cannot be read throws
    // instead.
    if (at == (pack->*index).end()) return nullptr;
    T def;
    unpack(*pack, at->second, std::string("/") + what + "/" + name, def, [](Unpacker& in, T& d) {
        if constexpr (std::is_same_v<T, NodeDef>)
            node(in, d);
        else
            source(in, d);
    });
    // Stored only after the whole record was read, so a failure leaves no half-filled entry. Map
    // entries stay where they are as others are added, so the pointer remains good until the entry
    // is removed.
    return &loaded.emplace(name, std::move(def)).first->second;
}
}  // namespace

const NodeDef* LayoutLibrary::findSymbol(const std::string& name) const {
    return loadedOrRead(pack_.get(), symbols_, &Pack::symbols, "symbols", name);
}

const ScreenSource* LayoutLibrary::findTemplate(const std::string& name) const {
    return loadedOrRead(pack_.get(), templates_, &Pack::templates, "templates", name);
}

const ScreenSource* LayoutLibrary::findSource(const std::string& label) const {
    return loadedOrRead(pack_.get(), sources_, &Pack::screens, "screens", label);
}

std::vector<std::string> LayoutLibrary::screenLabels() const {
    // A screen already read from the pack is in both places; the set lists it once and sorts the
    // labels. No record is read for this.
    std::set<std::string> labels;
    for (const auto& [k, v] : sources_) labels.insert(k);
    if (pack_)
        for (const auto& [k, v] : pack_->screens) labels.insert(k);
    return {labels.begin(), labels.end()};
}

void LayoutLibrary::writePack(const std::string& path) const {
    // Every name, whether parsed or still in a pack this library was loaded from.
    auto names = [this](const auto& loaded, Index Pack::*index) {
        // Copies the names first, because the lookups in section may add to the very maps they
        // come from.
        std::set<std::string> out;
        for (const auto& [k, v] : loaded) out.insert(k);
        if (pack_)
            for (const auto& [k, v] : (*pack_).*index) out.insert(k);
        return out;
    };
    // Shared by every record's Packer, so one file has the same number throughout the pack.
    std::map<std::string, uint32_t> files;
    std::string data, index;
    Packer head(files);
    auto section = [&](const std::set<std::string>& all, auto find, auto write) {
        head(uint32_t(all.size()));
        for (const std::string& name : all) {
            Packer record(files);
            // The names come from the places that `find` searches, so the result is not null. For
            // a record still in a pack, this reads and checks it.
            write(record, *find(name));
            const std::string bytes = record.take();
            const uint64_t hash = fnv1a(bytes);
            // The offset is the size of the data before this record is added. Records of 120 and
            // 80 bytes get offsets 0 and 120.
            head(name), head(uint32_t(data.size())), head(uint32_t(bytes.size()));
            head(uint32_t(hash)), head(uint32_t(hash >> 32));
            data += bytes;
        }
    };
    section(
        names(symbols_, &Pack::symbols), [this](const std::string& n) { return findSymbol(n); },
        [](Packer& p, const NodeDef& d) { node(p, d); });
    section(
        names(templates_, &Pack::templates),
        [this](const std::string& n) { return findTemplate(n); },
        [](Packer& p, const ScreenSource& s) { source(p, s); });
    section(
        names(sources_, &Pack::screens), [this](const std::string& n) { return findSource(n); },
        [](Packer& p, const ScreenSource& s) { source(p, s); });
    index = head.take();
    // The table of files goes first: it is complete only once every record is written.
    std::vector<const std::string*> byNumber(files.size());
    // Turns name to number into number to name: with b.json as 0 and a.json as 1, the table lists
    // b.json first, although the map sorts it second.
    for (const auto& [name, number] : files) byNumber[number] = &name;
    // Packer needs a map of files, but the table and the header write no file numbers, so this one
    // stays empty.
    std::map<std::string, uint32_t> none;
    Packer table(none);
    table(uint32_t(byNumber.size()));
    for (const std::string* f : byNumber) table(*f);
    const std::string body = table.take() + index + data;
    Packer header(none);
    header(kVersion);
    const uint64_t hash = fnv1a(body);
    header(uint32_t(hash)), header(uint32_t(hash >> 32));

    // Written beside the target and renamed over it at the end, so a reader opens either the old
    // pack or the complete new one.
    const std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(kMagic, std::streamsize(kMagicSize));
        const std::string h = header.take();
        out.write(h.data(), std::streamsize(h.size()));
        out.write(body.data(), std::streamsize(body.size()));
        // A failed open or write leaves the stream in a failed state, and flushing pushes out what
        // is still buffered, so this one test covers them all.
        if (!out.flush()) throw std::runtime_error(temp + ": cannot write the layout pack");
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        throw std::runtime_error(path + ": cannot replace the layout pack: " + ec.message());
    }
}

void LayoutLibrary::loadPack(const std::string& path, const AssetFiles& opener) {
    auto pack = std::make_shared<Pack>();
    pack->file = path;
    // Always throws, so the code after each call can rely on the condition that was tested.
    auto refuse = [&path](const std::string& what) { throw LayoutError(path, "", what); };
    // The game reads from what it opened for as long as it runs: a build that puts a new pack in
    // its place leaves this one as it was.
    std::string why;
    pack->in = opener.open(path, why);
    if (!pack->in)
        refuse(why == AssetFiles::kNotARegularFile ? "the layout pack is not a regular file"
                                                   : "cannot open the layout pack: " + why);
    // Read whole for the checksum and the indexes; the records are read again when asked for.
    std::string all(pack->in->size(), '\0');
    if (!pack->in->readAt(0, all.data(), all.size(), why))
        refuse("cannot read the layout pack: " + why);
    // The size is tested first, so the header can be cut out below without running short.
    if (all.size() < kHeaderSize || std::string_view(all).substr(0, kMagicSize) != kMagic)
        refuse("not a layout pack (the build makes one from the layout files)");
    const std::vector<std::string> noFiles;
    Unpacker header(std::string_view(all).substr(kMagicSize, kHeaderSize - kMagicSize), noFiles,
                    path, "");
    uint32_t version = 0, lo = 0, hi = 0;
    header(version), header(lo), header(hi);
    // Tested before the checksum, so a pack of another version is reported as that and its body is
    // not interpreted.
    if (version != kVersion)
        refuse("a layout pack of another version (" + std::to_string(version) +
               "): build the game again");
    const std::string_view body = std::string_view(all).substr(kHeaderSize);
    if (fnv1a(body) != (uint64_t(hi) << 32 | lo))
        refuse("damaged layout pack: its contents do not match its checksum");

    // The table of files and the three indexes; the rest is the records.
    Unpacker index(body, noFiles, path, "");
    std::vector<std::string> files;
    index.list(files, [&index](std::string& f) { index(f); });
    size_t used = 0;
    auto section = [&](Index& into) {
        uint32_t n = 0;
        index(n);
        for (uint32_t i = 0; i < n; ++i) {
            std::string name;
            Pack::Span s;
            uint32_t lo = 0, hi = 0;
            index(name), index(s.at), index(s.size), index(lo), index(hi);
            s.hash = uint64_t(hi) << 32 | lo;
            // Tracks the furthest end of any record: spans 0+120 and 120+80 give 200. It is
            // compared once all three indexes are read, since only then is the start of the data
            // known.
            used = std::max(used, size_t(s.at) + s.size);
            into[name] = s;
        }
    };
    // The same order as the section calls in writePack; the indexes carry no label to tell them
    // apart.
    section(pack->symbols);
    section(pack->templates);
    section(pack->screens);
    // What the indexes have not read is the data; every record must lie inside it.
    pack->files = std::move(files);
    // In a file of 1000 bytes with 300 left after the indexes, the records start at byte 700, and
    // one at offset 40 is read from 740.
    pack->data = all.size() - index.left();
    if (used > index.left()) refuse("damaged layout pack: a record lies past the end of the file");
    // The library is changed only from here on, after every check, so a refused pack leaves the
    // earlier contents usable. The maps must be emptied, or old entries would hide the new pack's
    // records.
    symbols_.clear();
    templates_.clear();
    sources_.clear();
    pack_ = std::move(pack);
}

}  // namespace tenring
