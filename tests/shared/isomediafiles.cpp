/*
 * Builds HEIC and AVIF files whose primary picture is a tree of grids or overlays, reusing the
 * coded picture of a one-picture file. ReadSingle walks that file's boxes with Boxes, FindBox and
 * ReadBe and keeps its file type box, handler, coded item type, coded bytes, properties and the
 * coded item's associations. Meta writes a new meta box with one item per level plus the coded
 * items. MakeAssembledFile then appends the coded bytes in an mdat box; it builds Meta twice,
 * first only to learn its size, because the coded items' file offset depends on it.
 */
#include "isomediafiles.h"

#include <cstdint>
#include <cstring>
#include <map>

namespace {

// Boxes as stored: a big-endian 32-bit size, a four-letter type, the body.
struct Box {
    QByteArray type;
    QByteArray body;  // after the header (and after version and flags for full boxes, see Full)
    QByteArray whole; // header included
};

// Reads `bytes` bytes big-endian from `at` and moves `at` past them; a count of 0 reads nothing
// and gives 0, which is how absent base offsets and extent indices are passed over. Example: 00 01
// 00 02 read as 4 bytes gives 65538.
std::uint64_t ReadBe(const QByteArray& b, qsizetype& at, int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = v << 8 | std::uint8_t(b.at(at++));
    return v;
}

// A size below 8 (so also the 0 and 1 forms) or one running past the run ends the scan, keeping
// the boxes before it.
std::vector<Box> Boxes(const QByteArray& run) {
    std::vector<Box> boxes;
    for (qsizetype at = 0; at + 8 <= run.size();) {
        qsizetype p = at;
        const qsizetype size = qsizetype(ReadBe(run, p, 4));
        if (size < 8 || at + size > run.size()) break;
        boxes.push_back({run.mid(at + 4, 4), run.mid(at + 8, size - 8), run.mid(at, size)});
        at += size;
    }
    return boxes;
}

// The pointer is into `boxes` and is valid only while that vector lives.
const Box* FindBox(const std::vector<Box>& boxes, const char* type) {
    for (const Box& b : boxes)
        if (b.type == type) return &b;
    return nullptr;
}

// Higher bits are dropped, so PutBe(out, 0x1234, 1) appends only 0x34.
void PutBe(QByteArray& out, std::uint64_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char(std::uint8_t(v >> (8 * i))));
}

QByteArray MakeBox(const char* type, const QByteArray& body) {
    QByteArray out;
    // The size counts the 8-byte header, so a 4-byte body gives 12.
    PutBe(out, std::uint64_t(body.size() + 8), 4);
    out.append(type, 4);
    return out + body;
}

QByteArray MakeFullBox(const char* type, int version, int flags, const QByteArray& body) {
    QByteArray head;
    PutBe(head, std::uint64_t(version), 1);
    PutBe(head, std::uint64_t(flags), 3);
    return MakeBox(type, head + body);
}

// The parts of the single-picture file the new one reuses.
struct Single {
    QByteArray ftyp, hdlr, codedType, data;
    std::vector<QByteArray> properties;   // whole boxes, numbered from 1
    std::vector<std::uint8_t> associated; // the coded picture's, essential bit included
};

// Box bodies still begin with version and flags, so each version here is the top byte of a body's
// first four bytes.
bool ReadSingle(const QByteArray& file, Single& s) {
    const std::vector<Box> top = Boxes(file);
    const Box* ftyp = FindBox(top, "ftyp");
    const Box* meta = FindBox(top, "meta");
    if (!ftyp || !meta) return false;
    s.ftyp = ftyp->whole;
    // Skips the meta box's own version and flags before listing its children.
    const std::vector<Box> inMeta = Boxes(meta->body.mid(4));
    const Box *hdlr = FindBox(inMeta, "hdlr"), *pitm = FindBox(inMeta, "pitm"),
              *iinf = FindBox(inMeta, "iinf"), *iloc = FindBox(inMeta, "iloc"),
              *iprp = FindBox(inMeta, "iprp");
    if (!hdlr || !pitm || !iinf || !iloc || !iprp) return false;
    s.hdlr = hdlr->whole;
    qsizetype at = 0;
    const int pitmVersion = int(ReadBe(pitm->body, at, 4) >> 24);
    const std::uint64_t primary = ReadBe(pitm->body, at, pitmVersion == 0 ? 2 : 4);

    at = 0;
    const int iinfVersion = int(ReadBe(iinf->body, at, 4) >> 24);
    // Skips the entry count, 2 bytes in version 0 and 4 otherwise.
    at += iinfVersion == 0 ? 2 : 4;
    for (const Box& infe : Boxes(iinf->body.mid(at))) {
        qsizetype p = 0;
        const int v = int(ReadBe(infe.body, p, 4) >> 24);
        // The item number is 2 bytes in infe version 2 and 4 otherwise; the 2 bytes after it
        // precede the type. If several entries name the primary, the last wins.
        if (ReadBe(infe.body, p, v == 2 ? 2 : 4) != primary) continue;
        p += 2;
        s.codedType = infe.body.mid(p, 4);
    }

    at = 0;
    const int ilocVersion = int(ReadBe(iloc->body, at, 4) >> 24);
    // High nibble of `sizes` is the offset size, low the length size; high nibble of `more` is the
    // base offset size, low the extent index size.
    const int sizes = int(ReadBe(iloc->body, at, 1)), more = int(ReadBe(iloc->body, at, 1));
    const int indexSize = ilocVersion >= 1 ? more & 15 : 0;
    const std::uint64_t items = ReadBe(iloc->body, at, ilocVersion < 2 ? 2 : 4);
    for (std::uint64_t i = 0; i < items; ++i) {
        const std::uint64_t id = ReadBe(iloc->body, at, ilocVersion < 2 ? 2 : 4);
        // Versions 1 and 2 carry 2 more bytes before the 2-byte data reference index; both are
        // skipped.
        if (ilocVersion >= 1) at += 2;
        at += 2;
        const std::uint64_t base = ReadBe(iloc->body, at, more >> 4);
        const std::uint64_t extents = ReadBe(iloc->body, at, 2);
        for (std::uint64_t e = 0; e < extents; ++e) {
            ReadBe(iloc->body, at, indexSize);
            const std::uint64_t offset = ReadBe(iloc->body, at, sizes >> 4);
            const std::uint64_t length = ReadBe(iloc->body, at, sizes & 15);
            // Each extent is taken as an offset into the file, and the extents are joined in
            // order.
            if (id == primary) s.data += file.mid(qsizetype(base + offset), qsizetype(length));
        }
    }

    const std::vector<Box> inIprp = Boxes(iprp->body);
    const Box *ipco = FindBox(inIprp, "ipco"), *ipma = FindBox(inIprp, "ipma");
    if (!ipco || !ipma) return false;
    for (const Box& p : Boxes(ipco->body))
        s.properties.push_back(p.whole);
    at = 0;
    const std::uint64_t head = ReadBe(ipma->body, at, 4);
    const int ipmaVersion = int(head >> 24);
    // Flag bit 1 makes associations 2 bytes with a 15-bit index; such entries are read past but
    // never kept.
    const bool wide = head & 1;
    const std::uint64_t entries = ReadBe(ipma->body, at, 4);
    for (std::uint64_t e = 0; e < entries; ++e) {
        const std::uint64_t id = ReadBe(ipma->body, at, ipmaVersion < 1 ? 2 : 4);
        const int count = int(ReadBe(ipma->body, at, 1));
        for (int a = 0; a < count; ++a) {
            const std::uint64_t v = ReadBe(ipma->body, at, wide ? 2 : 1);
            const std::size_t index = std::size_t(v & (wide ? 0x7FFF : 0x7F));
            if (id != primary || index == 0 || index > s.properties.size() || wide) continue;
            const QByteArray type = s.properties[index - 1].mid(4, 4);
            // Turns, mirrors and crop are dropped, so the assembled coded items carry none.
            if (type == "irot" || type == "imir" || type == "clap") continue;
            // The byte is kept whole, essential bit included, for Meta to write back unchanged.
            s.associated.push_back(std::uint8_t(v));
        }
    }
    // Passes only with at most 118 properties: Meta numbers one extent property per level after
    // them in a 7-bit index, so 118 properties and six levels use indices 119 to 124.
    return !s.codedType.isEmpty() && !s.data.isEmpty() && s.properties.size() + 8 < 127;
}

QByteArray Ispe(QSize size) {
    QByteArray body;
    PutBe(body, std::uint64_t(size.width()), 4);
    PutBe(body, std::uint64_t(size.height()), 4);
    return MakeFullBox("ispe", 0, 0, body);
}

// The description of one level: its grid or overlay record.
QByteArray Description(const Assembly& a) {
    // Sides over 65535 switch the record to 4-byte fields, marked by flags 1; a 30000 x 30000
    // canvas still uses 2-byte fields.
    const bool wide = a.canvas.width() > 0xFFFF || a.canvas.height() > 0xFFFF;
    const int field = wide ? 4 : 2;
    QByteArray d;
    PutBe(d, 0, 1);
    PutBe(d, wide ? 1 : 0, 1);
    if (a.overlay) {
        // Four 16-bit values: red, green and blue 0, alpha 0xFFFF.
        PutBe(d, 0, 6); // black
        PutBe(d, 0xFFFF, 2);
    } else {
        // Stored less one in a byte each, so a grid holds 1 to 256 rows and columns.
        PutBe(d, std::uint64_t(a.rows - 1), 1);
        PutBe(d, std::uint64_t(a.columns - 1), 1);
    }
    PutBe(d, std::uint64_t(a.canvas.width()), field);
    PutBe(d, std::uint64_t(a.canvas.height()), field);
    // Zero horizontal and vertical offsets for each layer place them all at the top left.
    if (a.overlay)
        for (int i = 0; i < a.rows * a.columns; ++i)
            PutBe(d, 0, 2 * field);
    return d;
}

// Only the 4-byte offset field holding dataAt changes between calls, so the box's size does not
// depend on it.
QByteArray Meta(const Single& s, const std::vector<Assembly>& levels, std::uint64_t dataAt) {
    // Items: level k is k + 1; the coded parts of the last level follow, one item each, all over
    // the same bytes.
    const int n = int(levels.size());
    // Example: levels {16 x 16, 2 x 2} give n 2 and 4 coded items, so items 1 and 2 are grids and
    // 3 to 6 the coded parts.
    const int codedParts =
        levels.back().oneCodedItem ? 1 : levels.back().rows * levels.back().columns;
    const int items = n + codedParts;

    QByteArray infos;
    PutBe(infos, std::uint64_t(items), 2);
    for (int id = 1; id <= items; ++id) {
        QByteArray infe;
        PutBe(infe, std::uint64_t(id), 2);
        PutBe(infe, 0, 2);
        infe += id <= n ? QByteArray(levels[id - 1].overlay ? "iovl" : "grid") : s.codedType;
        infe.append('\0');
        // Every item but item 1, the primary, carries flag 1, which HEIF reads as hidden.
        infos += MakeFullBox("infe", 2, id > 1 ? 1 : 0, infe);
    }

    QByteArray idat, locations;
    PutBe(locations, 0x44, 1); // 32-bit offsets and lengths
    // Base offset and extent index sizes 0, so neither is written per item.
    PutBe(locations, 0, 1);
    PutBe(locations, std::uint64_t(items), 2);
    for (int id = 1; id <= items; ++id) {
        PutBe(locations, std::uint64_t(id), 2);
        PutBe(locations, id <= n ? 1 : 0, 2); // in the item data box, or in the file
        // Data reference index 0, then one extent.
        PutBe(locations, 0, 2);
        PutBe(locations, 1, 2);
        if (id <= n) {
            const QByteArray d = Description(levels[id - 1]);
            // Descriptions lie end to end in idat, each offset counted from its start.
            PutBe(locations, std::uint64_t(idat.size()), 4);
            PutBe(locations, std::uint64_t(d.size()), 4);
            idat += d;
        } else {
            PutBe(locations, dataAt, 4);
            PutBe(locations, std::uint64_t(s.data.size()), 4);
        }
    }

    QByteArray references;
    for (int k = 0; k < n; ++k) {
        const int count = levels[k].rows * levels[k].columns;
        QByteArray dimg;
        PutBe(dimg, std::uint64_t(k + 1), 2);
        PutBe(dimg, std::uint64_t(count), 2);
        for (int i = 0; i < count; ++i)
            PutBe(dimg, std::uint64_t(k + 1 < n ? k + 2 : n + 1 + (codedParts > 1 ? i : 0)), 2);
        references += MakeBox("dimg", dimg);
    }

    QByteArray ipco;
    for (const QByteArray& p : s.properties)
        ipco += p;
    // The extents follow the copied properties, so level item id's extent has index
    // properties.size() + id, as written below.
    for (const Assembly& a : levels)
        ipco += Ispe(a.canvas);
    QByteArray ipma;
    PutBe(ipma, std::uint64_t(items), 4);
    for (int id = 1; id <= items; ++id) {
        PutBe(ipma, std::uint64_t(id), 2);
        if (id <= n) {
            PutBe(ipma, 1, 1);
            PutBe(ipma, std::uint64_t(s.properties.size()) + std::uint64_t(id), 1);
        } else {
            // The copied indices stay valid because the single file's properties lead ipco in
            // their original order.
            PutBe(ipma, s.associated.size(), 1);
            for (std::uint8_t a : s.associated)
                PutBe(ipma, a, 1);
        }
    }

    QByteArray pitm;
    PutBe(pitm, 1, 2);
    const QByteArray body =
        s.hdlr + MakeFullBox("pitm", 0, 0, pitm) + MakeFullBox("iinf", 0, 0, infos) +
        MakeFullBox("iloc", 1, 0, locations) + MakeFullBox("iref", 0, 0, references) +
        MakeBox("iprp", MakeBox("ipco", ipco) + MakeFullBox("ipma", 0, 0, ipma)) +
        MakeBox("idat", idat);
    return MakeFullBox("meta", 0, 0, body);
}

} // namespace

QByteArray MakeAssembledFile(const QByteArray& single, const std::vector<Assembly>& levels) {
    Single s;
    if (levels.empty() || !ReadSingle(single, s)) return {};
    const qsizetype metaSize = Meta(s, levels, 0).size();
    // The coded bytes start after the file type box, the meta box and the 8-byte mdat header; e.g.
    // 32 and 900 bytes give 940.
    const std::uint64_t dataAt = std::uint64_t(s.ftyp.size() + metaSize + 8);
    return s.ftyp + Meta(s, levels, dataAt) + MakeBox("mdat", s.data);
}
