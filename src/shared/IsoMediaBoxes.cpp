#include "IsoMediaBoxes.h"

#include "shared/Bitmap24.h"
#include "shared/Picture.h"
#include "shared/PictureError.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include <QCoreApplication>

namespace {

[[noreturn]] void Damaged(const char* what) {
    throw PictureError(QCoreApplication::translate("PictureError", "not a valid HEIC file (%1)")
                           .arg(QString::fromLatin1(what)));
}

// A run of bytes read front to back; every read is checked against the end.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::size_t Left() const { return size_ - at_; }
    bool Has(std::size_t n) const { return n <= Left(); }
    std::uint64_t Read(int bytes) {
        if (!Has(std::size_t(bytes))) Damaged("a box is cut short");
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v = v << 8 | data_[at_++];
        return v;
    }
    const std::uint8_t* Here() const { return data_ + at_; }
    void Skip(std::size_t n) {
        if (!Has(n)) Damaged("a box is cut short");
        at_ += n;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

struct Box {
    char type[5] = {};
    Bytes body{nullptr, 0};
    bool whole = false; // all of its bytes are there
};

// The next box of a run; false at the end of the run.
bool NextBox(Bytes& run, Box& box) {
    if (run.Left() < 8) return false;
    std::uint64_t size = run.Read(4);
    std::memcpy(box.type, run.Here(), 4);
    run.Skip(4);
    std::size_t header = 8;
    if (size == 1) {
        size = run.Read(8);
        header = 16;
    }
    const std::uint64_t left = run.Left();
    if (size == 0) size = left + header; // to the end
    if (size < header) Damaged("a box has a bad size");
    const std::uint64_t bodySize = size - header;
    box.whole = bodySize <= left;
    const std::size_t available = std::size_t(box.whole ? bodySize : left);
    box.body = Bytes(run.Here(), available);
    run.Skip(available);
    return true;
}

bool Is(const Box& box, const char* type) {
    return std::memcmp(box.type, type, 4) == 0;
}

// The whole body of the first box of the given type in a run.
Bytes Find(Bytes run, const char* type, const char* missing) {
    Box box;
    while (NextBox(run, box))
        if (Is(box, type)) {
            if (!box.whole) Damaged("the file is cut short before the picture's description");
            return box.body;
        }
    Damaged(missing);
}

// The number of the file's primary item, from the body of its 'meta' box.
std::uint64_t PrimaryItem(Bytes meta) {
    Bytes pitm = Find(meta, "pitm", "no primary item");
    const int version = int(pitm.Read(1));
    pitm.Skip(3);
    return pitm.Read(version == 0 ? 2 : 4);
}

struct Property {
    char type[5] = {};
    Bytes body{nullptr, 0};
};

// Calls f(item, index) for each property association of the "ipma" boxes in iprp, in the order
// listed, index counted from 1 into "ipco" as the boxes give it (0 for none).
template <class F> void ForEachAssociation(Bytes iprp, F f) {
    Bytes run = iprp;
    Box box;
    while (NextBox(run, box)) {
        if (!Is(box, "ipma")) continue;
        Bytes& ipma = box.body;
        const int version = int(ipma.Read(1));
        const bool wideIndex = ipma.Read(3) & 1;
        const std::uint64_t entries = ipma.Read(4);
        for (std::uint64_t e = 0; e < entries; ++e) {
            const std::uint64_t item = ipma.Read(version < 1 ? 2 : 4);
            const int count = int(ipma.Read(1));
            for (int a = 0; a < count; ++a) {
                const std::uint64_t v = ipma.Read(wideIndex ? 2 : 1);
                f(item, std::size_t(v & (wideIndex ? 0x7FFF : 0x7F)));
            }
        }
    }
}

} // namespace

QSize IsoMediaPictureSize(const std::uint8_t* data, std::size_t size) {
    Bytes meta = Find(Bytes(data, size), "meta", "no 'meta' box");
    meta.Skip(4); // version and flags

    const std::uint64_t primary = PrimaryItem(meta);

    Bytes iprp = Find(meta, "iprp", "no item properties");
    std::vector<Property> properties; // numbered from 1
    {
        Bytes ipco = Find(iprp, "ipco", "no item properties");
        Box box;
        while (NextBox(ipco, box)) {
            Property p;
            std::memcpy(p.type, box.type, 4);
            p.body = box.body;
            properties.push_back(p);
        }
    }

    // The primary item's properties in the order the association box lists them.
    std::vector<std::size_t> own;
    ForEachAssociation(iprp, [&](std::uint64_t item, std::size_t index) {
        if (item == primary && index > 0) own.push_back(index);
    });

    // Each property applies in the order listed, as libheif reads them: a turn listed before the
    // extent (as libheif writes it, with the extent already turned) leaves the extent as it is.
    std::int64_t width = -1, height = -1;
    for (std::size_t index : own) {
        if (index > properties.size()) Damaged("a property is missing");
        const Property& p = properties[index - 1];
        Bytes body = p.body;
        if (std::memcmp(p.type, "ispe", 4) == 0) {
            body.Skip(4);
            width = std::int64_t(body.Read(4));
            height = std::int64_t(body.Read(4));
        } else if (std::memcmp(p.type, "clap", 4) == 0 && width > 0) {
            std::int64_t v[8];
            for (std::int64_t& x : v)
                x = std::int64_t(std::int32_t(std::uint32_t(body.Read(4))));
            if (v[1] <= 0 || v[3] <= 0) Damaged("a bad clean aperture");
            // The aperture's sides, rounded, within the picture.
            const double w = std::round(double(v[0]) / double(v[1]));
            const double h = std::round(double(v[2]) / double(v[3]));
            if (w >= 1 && h >= 1 && w <= double(width) && h <= double(height))
                width = std::int64_t(w), height = std::int64_t(h);
        } else if (std::memcmp(p.type, "irot", 4) == 0) {
            if (body.Read(1) & 1) std::swap(width, height);
        }
    }
    if (width < 0) Damaged("the picture's size is missing");
    return QSize(int(std::min<std::int64_t>(width, 0x7FFFFFFF)),
                 int(std::min<std::int64_t>(height, 0x7FFFFFFF)));
}

namespace {

// Calls f(item, method, offset, length) with the first extent of each entry of the item location
// box that has one (method: the construction method, 0 in the file, 1 in the item data box),
// until f returns false.
template <class F> void ForEachItemLocation(Bytes meta, F f) {
    Bytes iloc = Find(meta, "iloc", "no item locations");
    const int version = int(iloc.Read(1));
    iloc.Skip(3);
    const int sizes = int(iloc.Read(1)), moreSizes = int(iloc.Read(1));
    const int offsetSize = sizes >> 4, lengthSize = sizes & 15, baseSize = moreSizes >> 4;
    const int indexSize = version == 1 || version == 2 ? moreSizes & 15 : 0;
    const std::uint64_t items = iloc.Read(version < 2 ? 2 : 4);
    for (std::uint64_t i = 0; i < items; ++i) {
        const std::uint64_t id = iloc.Read(version < 2 ? 2 : 4);
        const int method = version == 1 || version == 2 ? int(iloc.Read(2) & 15) : 0;
        iloc.Skip(2); // data reference
        const std::uint64_t base = iloc.Read(baseSize);
        const std::uint64_t extents = iloc.Read(2);
        std::uint64_t offset = 0, length = 0;
        for (std::uint64_t e = 0; e < extents; ++e) {
            iloc.Read(indexSize);
            const std::uint64_t o = iloc.Read(offsetSize), l = iloc.Read(lengthSize);
            if (e == 0) offset = base + o, length = l;
        }
        if (extents > 0 && !f(id, method, offset, length)) return;
    }
}

// The bytes of an item as its location entry gives them: its first extent, in the file or in the
// item data box. Empty when the entry is missing or points outside the file.
Bytes ItemBytes(const std::uint8_t* data, std::size_t size, Bytes meta, std::uint64_t item) {
    Bytes found(nullptr, 0);
    ForEachItemLocation(meta, [&](std::uint64_t id, int method, std::uint64_t offset,
                                  std::uint64_t length) {
        if (id != item) return true;
        Bytes from(data, size);
        if (method == 1) {
            // libheif 1.15 reads such an extent on past the end of the item data box.
            const Bytes idat = Find(meta, "idat", "no item data");
            from = Bytes(idat.Here(), size - std::size_t(idat.Here() - data));
        } else if (method != 0) {
            return false;
        }
        if (offset > from.Left()) return false;
        from.Skip(std::size_t(offset));
        found = Bytes(
            from.Here(),
            std::size_t(length == 0 ? from.Left() : std::min<std::uint64_t>(length, from.Left())));
        return false;
    });
    return found;
}

constexpr std::uint64_t FourCc(const char (&c)[5]) {
    return std::uint64_t(std::uint8_t(c[0])) << 24 | std::uint64_t(std::uint8_t(c[1])) << 16 |
           std::uint64_t(std::uint8_t(c[2])) << 8 | std::uint64_t(std::uint8_t(c[3]));
}

// The items of a file as far as assembling its primary picture goes.
struct ItemGraph {
    std::map<std::uint64_t, std::uint64_t> types;                           // from iinf
    std::map<std::uint64_t, std::vector<std::uint64_t>> parts;              // 'dimg' references
    std::map<std::uint64_t, std::pair<std::int64_t, std::int64_t>> extents; // ispe
    // Where each item's bytes are (construction method, first offset, length): parts at the same
    // place decode to the same pixels.
    std::map<std::uint64_t, std::tuple<int, std::uint64_t, std::uint64_t>> places;
};

void ReadPlaces(Bytes meta, ItemGraph& graph) {
    ForEachItemLocation(
        meta, [&](std::uint64_t id, int method, std::uint64_t offset, std::uint64_t length) {
            graph.places.emplace(id, std::make_tuple(method, offset, length));
            return true;
        });
}

void ReadTypes(Bytes meta, ItemGraph& graph) {
    Bytes iinf = Find(meta, "iinf", "no item information");
    const int version = int(iinf.Read(1));
    iinf.Skip(3 + (version == 0 ? 2 : 4));
    Box box;
    while (NextBox(iinf, box)) {
        if (!Is(box, "infe")) continue;
        Bytes& infe = box.body;
        const int v = int(infe.Read(1));
        infe.Skip(3);
        if (v < 2) continue;
        const std::uint64_t id = infe.Read(v == 2 ? 2 : 4);
        infe.Skip(2); // protection
        graph.types.emplace(id, infe.Read(4));
    }
}

void ReadParts(Bytes meta, ItemGraph& graph) {
    Bytes run = meta;
    Box iref;
    while (NextBox(run, iref)) {
        if (!Is(iref, "iref")) continue;
        Bytes body = iref.body;
        const int version = int(body.Read(1));
        body.Skip(3);
        const int idBytes = version == 0 ? 2 : 4;
        Box reference;
        while (NextBox(body, reference)) {
            if (!Is(reference, "dimg")) continue;
            Bytes& r = reference.body;
            const std::uint64_t from = r.Read(idBytes);
            const std::uint64_t count = r.Read(2);
            std::vector<std::uint64_t>& to = graph.parts[from];
            for (std::uint64_t i = 0; i < count; ++i)
                to.push_back(r.Read(idBytes));
        }
    }
}

void ReadExtents(Bytes meta, ItemGraph& graph) {
    Bytes iprp = Find(meta, "iprp", "no item properties");
    std::vector<Bytes> extents; // per property, numbered from 1; empty unless ispe
    {
        Bytes ipco = Find(iprp, "ipco", "no item properties");
        Box box;
        while (NextBox(ipco, box))
            extents.push_back(Is(box, "ispe") ? box.body : Bytes(nullptr, 0));
    }
    ForEachAssociation(iprp, [&](std::uint64_t item, std::size_t index) {
        if (index == 0 || index > extents.size() || !extents[index - 1].Has(12)) return;
        Bytes ispe = extents[index - 1];
        ispe.Skip(4);
        const std::int64_t w = std::int64_t(ispe.Read(4));
        graph.extents.emplace(item, std::make_pair(w, std::int64_t(ispe.Read(4))));
    });
}

// Item types the decoders read as pictures.
bool IsPictureType(std::uint64_t type) {
    static constexpr std::uint64_t kPictures[] = {FourCc("hvc1"), FourCc("av01"), FourCc("grid"),
                                                  FourCc("iovl"), FourCc("iden"), FourCc("jpeg"),
                                                  FourCc("vvc1"), FourCc("j2k1"), FourCc("unci")};
    return std::find(std::begin(kPictures), std::end(kPictures), type) != std::end(kPictures);
}

// Adds up what decoding one item costs, following its parts as often as they are referenced,
// and throws as soon as a limit is passed.
class AssemblyWalk {
public:
    AssemblyWalk(const std::uint8_t* data, std::size_t size, Bytes meta, const ItemGraph& graph)
        : data_(data), size_(size), meta_(meta), graph_(graph),
          pixelBudget_(Bitmap24::PixelLimit() * 3) {}

    void Visit(std::uint64_t item, int depth) {
        if (depth > kMaxIsoMediaAssemblyDepth)
            throw PictureError(
                QCoreApplication::translate("PictureError",
                                            "the picture is assembled too deeply (more than %1 "
                                            "levels)")
                    .arg(kMaxIsoMediaAssemblyDepth));
        if (++visits_ > kMaxIsoMediaParts * 2) TooManyParts();
        const auto type = graph_.types.find(item);
        // libheif 1.15 ends the process on a part that is no picture.
        if (depth > 0 && (type == graph_.types.end() || !IsPictureType(type->second)))
            throw PictureError(QCoreApplication::translate(
                "PictureError", "not a valid HEIC file (a part of the picture is "
                                "missing)"));
        const bool canvas = type != graph_.types.end() &&
                            (type->second == FourCc("grid") || type->second == FourCc("iovl"));
        const auto parts = graph_.parts.find(item);
        if (canvas) {
            std::int64_t width = 0, height = 0;
            if (CanvasOf(item, type->second, width, height)) {
                CheckPictureSize(width, height);
                AddPixels(width * height);
            }
        }
        if (parts != graph_.parts.end() && !parts->second.empty()) {
            for (std::uint64_t part : parts->second)
                Visit(part, depth + 1);
            return;
        }
        if (canvas) return; // a canvas of nothing, which the decoder refuses
        // A coded picture: one part to decode.
        if (++codedParts_ > kMaxIsoMediaParts) TooManyParts();
        const auto extent = graph_.extents.find(item);
        if (extent == graph_.extents.end()) return;
        // Each side is below 2^32, so no overflow.
        const std::int64_t pixels = std::min(extent->second.first, std::int64_t(1) << 31) *
                                    std::min(extent->second.second, std::int64_t(1) << 31);
        AddPixels(pixels);
        codedPixels_ += pixels;
        const auto place = graph_.places.find(item);
        if (distinct_
                .insert(place != graph_.places.end() ? place->second
                                                     : std::make_tuple(-1, item, std::uint64_t(0)))
                .second)
            distinctPixels_ += pixels;
    }

    // After the walk: the same coded bytes decoded over and over (the same item referenced again
    // and again, or many items over the same bytes) make a tiny file cost as much as a huge one.
    // Encoders give every part its own bytes.
    void CheckReuse() const {
        if (codedPixels_ > kMaxIsoMediaReuse * distinctPixels_ &&
            codedPixels_ - distinctPixels_ > (std::int64_t(1) << 20))
            throw PictureError(QCoreApplication::translate(
                                   "PictureError",
                                   "the picture decodes the same parts over and over (%1 pixels "
                                   "from %2 pixels of coded parts)")
                                   .arg(codedPixels_)
                                   .arg(distinctPixels_));
    }

private:
    [[noreturn]] void TooManyParts() const {
        throw PictureError(
            QCoreApplication::translate("PictureError",
                                        "the picture is made of too many parts (more than %1)")
                .arg(kMaxIsoMediaParts));
    }

    void AddPixels(std::int64_t pixels) {
        pixels_ += pixels; // each term is below 2^62 and the sum stays under the budget
        if (pixels_ > pixelBudget_)
            throw PictureError(
                QCoreApplication::translate("PictureError",
                                            "the picture's parts are too large together (more "
                                            "than %1 pixels to decode)")
                    .arg(pixelBudget_));
    }

    // The canvas an assembly's description gives; false when it cannot be read.
    bool CanvasOf(std::uint64_t item, std::uint64_t type, std::int64_t& width,
                  std::int64_t& height) {
        const auto known = canvases_.find(item);
        if (known == canvases_.end()) {
            std::pair<std::int64_t, std::int64_t> canvas{-1, -1};
            try {
                Bytes body = ItemBytes(data_, size_, meta_, item);
                body.Skip(1); // version
                const int field = body.Read(1) & 1 ? 4 : 2;
                body.Skip(type == FourCc("grid") ? 2 : 8); // rows and columns, or a colour
                canvas.first = std::int64_t(body.Read(field));
                canvas.second = std::int64_t(body.Read(field));
            } catch (const PictureError&) {
                canvas = {-1, -1}; // left to the decoder
            }
            canvases_.emplace(item, canvas);
            return CanvasOf(item, type, width, height);
        }
        width = known->second.first;
        height = known->second.second;
        return width >= 0;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    Bytes meta_;
    const ItemGraph& graph_;
    const std::int64_t pixelBudget_;
    std::int64_t pixels_ = 0;
    std::int64_t codedParts_ = 0;
    std::int64_t visits_ = 0;
    std::int64_t codedPixels_ = 0;
    std::int64_t distinctPixels_ = 0;
    std::set<std::tuple<int, std::uint64_t, std::uint64_t>> distinct_;
    std::map<std::uint64_t, std::pair<std::int64_t, std::int64_t>> canvases_;
};

} // namespace

void CheckIsoMediaAssembly(const std::uint8_t* data, std::size_t size) {
    ItemGraph graph;
    std::uint64_t primary = 0;
    Bytes meta(nullptr, 0);
    try {
        meta = Find(Bytes(data, size), "meta", "no 'meta' box");
        meta.Skip(4);
        primary = PrimaryItem(meta);
    } catch (const PictureError&) {
        return; // left to the decoder, which refuses what it cannot read
    }
    // Each part of the description is read as far as it goes: what is damaged is left to the
    // decoder, what can be read is bounded here.
    for (void (*read)(Bytes, ItemGraph&) : {ReadTypes, ReadParts, ReadExtents, ReadPlaces}) {
        try {
            read(meta, graph);
        } catch (const PictureError&) {
        }
    }
    AssemblyWalk walk(data, size, meta, graph);
    walk.Visit(primary, 0);
    walk.CheckReuse();
}
