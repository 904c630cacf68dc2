/*
 * Checks how a picture's kind is told. The four old predicates and PictureExtension look only at
 * the text after the last dot of the last path component, folding just A-Z. IsPictureFile also
 * accepts the newer kinds by name. PictureKindFromContent reads the first bytes, and PictureKindOf
 * falls back on the name only when those bytes give Unknown.
 */
#include "shared/PictureKind.h"

#include <gtest/gtest.h>

namespace {

TEST(PictureKind, DecidedByTheExtensionAlone) {
    struct Case {
        const char* name;
        bool jpeg, gif, bmp, flash;
    };
    // Both slash kinds end a component, so a dot in a folder name never counts. Everything after
    // the last dot is compared whole, so a stream suffix or a trailing blank spoils a match. A
    // name that is only ".gif" still counts.
    const Case cases[] = {
        {"test1.JPG", true, false, false, false},
        {"test2.Jpeg", true, false, false, false},
        {"/photos/x.jpeg", true, false, false, false},
        {"anim.GIF", false, true, false, false},
        {"C:\\pics\\a.Bmp", false, false, true, false},
        {"movie.swf", false, false, false, true},
        {"picture.gif.bak", false, false, false, false},
        {"C:\\dir.jpg\\file", false, false, false, false},
        {"/home/me/dir.jpg/file", false, false, false, false},
        {"C:name.jpg", true, false, false, false},
        {"D:dir.bmp:stream", false, false, false, false},
        {"noext", false, false, false, false},
        {"", false, false, false, false},
        {"folder/.gif", false, true, false, false},
        {"photo.jpg ", false, false, false, false},
        {"photo.JP\u00C9G", false, false, false, false}, // only A-Z are folded
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(IsJpegFile(name), c.jpeg) << c.name;
        EXPECT_EQ(IsGifFile(name), c.gif) << c.name;
        EXPECT_EQ(IsBmpFile(name), c.bmp) << c.name;
        EXPECT_EQ(IsFlashFile(name), c.flash) << c.name;
    }
    // The extension comes back lowercased with its dot, and a last component without a dot gives
    // an empty string.
    EXPECT_EQ(PictureExtension("a/b.TXT"), ".txt");
    EXPECT_EQ(PictureExtension("C:\\dir.jpg\\file"), "");
}

TEST(PictureKind, NewKindsByNameAndEveryKindByItsFirstBytes) {
    for (const char* name : {"a.png", "b.WEBP", "c.avif", "d.HEIC", "e.heif", "f.jpg", "g.bmp"})
        EXPECT_TRUE(IsPictureFile(name)) << name;
    for (const char* name : {"a.swf", "b.txt", "c.png.bak", "noext"})
        EXPECT_FALSE(IsPictureFile(name)) << name;

    // An ISO file type box: size, "ftyp", major brand, minor version, compatible brands.
    auto ftyp = [](const char* major, QByteArray compatible) {
        // Only the lowest byte of the big-endian size is set, so the body must stay under 248
        // bytes. The size counts its own 8 header bytes: ftyp("avif", "mif1miaf") has a 16-byte
        // body and a size of 24.
        const QByteArray body = QByteArray(major) + QByteArray(4, '\0') + compatible;
        QByteArray box(4, '\0');
        box[3] = char(body.size() + 8);
        return box + "ftyp" + body;
    };
    // The bytes after "BM" are what set this apart from the "text starting BM" case, which must
    // stay Unknown.
    QByteArray bmp("BM", 2);
    bmp += QByteArray(12, '\0') + QByteArray("\x28\0\0\0", 4);
    const struct {
        const char* name;
        QByteArray head;
        PictureKind kind;
    } cases[] = {
        {"jpeg", QByteArray("\xFF\xD8\xFF\xE0", 4), PictureKind::Jpeg},
        {"gif87", "GIF87a", PictureKind::Gif},
        {"gif89", "GIF89a..", PictureKind::Gif},
        {"png", QByteArray("\x89PNG\r\n\x1A\n", 8), PictureKind::Png},
        {"webp", QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16), PictureKind::WebP},
        {"bmp", bmp, PictureKind::Bmp},
        {"avif", ftyp("avif", "mif1miaf"), PictureKind::Avif},
        {"avif by a compatible brand", ftyp("mif1", "miafavif"), PictureKind::Avif},
        {"avif sequence", ftyp("avis", "msf1"), PictureKind::Avif},
        {"heic", ftyp("heic", "mif1heic"), PictureKind::Heic},
        {"other heif", ftyp("mif1", "heix"), PictureKind::Heic},
        {"mp4 video", ftyp("isom", "iso2mp41"), PictureKind::Unknown},
        {"riff audio", QByteArray("RIFF\x10\0\0\0WAVEfmt ", 16), PictureKind::Unknown},
        {"text starting BM", "BMW owners' club newsletter", PictureKind::Unknown},
        {"jpeg cut short", QByteArray("\xFF\xD8", 2), PictureKind::Unknown},
        {"html", "<!DOCTYPE html>", PictureKind::Unknown},
        {"empty", QByteArray(), PictureKind::Unknown},
    };
    // Under a mif1 major brand, the compatible list decides between AVIF and HEIC.
    for (const auto& c : cases)
        EXPECT_EQ(PictureKindFromContent(c.head), c.kind) << c.name;

    // The name decides only for content no decoder recognises, by the old rule.
    EXPECT_EQ(PictureKindOf("GIF89a", "x.jpg"), PictureKind::Gif);
    // For unrecognised content, JPEG and GIF names pick their decoders and any other name, PNG
    // included, picks BMP.
    EXPECT_EQ(PictureKindOf("junk", "x.JPG"), PictureKind::Jpeg);
    EXPECT_EQ(PictureKindOf("junk", "x.gif"), PictureKind::Gif);
    EXPECT_EQ(PictureKindOf("junk", "x.png"), PictureKind::Bmp);
}

} // namespace
