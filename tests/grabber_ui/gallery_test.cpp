// The gallery writer: template tags, page texts and the files of an export.
#include "grabber_ui/Gallery.h"
#include "shared/Bitmap24.h"
#include "shared/BmpFile.h"

#include "sandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace gallery;

namespace {

// A tag handler that shows what it was given.
QString Echo(const TemplateTag& tag) {
    // Renders "[name key=value ...]" in the order of tag.params, so each expected string shows
    // both the parsed name and the values with their quotes stripped.
    QString out = "[" + tag.name;
    for (const auto& [key, value] : tag.params)
        out += " " + key + "=" + value;
    return out + "]";
}

// A solid 80x80 cell whose red channel is i*5 mod 256, for example 195 for i = 39, so the cells of
// different pictures are told apart by any one pixel.
QImage Cell(int i) {
    QImage cell(80, 80, QImage::Format_RGB32);
    cell.fill(QColor(i * 5 % 256, 100, 200));
    return cell;
}

// Export fixture: the template mixes tag-name cases, quoted and bare ImageID values, slots 0, 1
// and 35, a LinkPage, an unknown tag, and both LF and CRLF line ends.
struct Export {
    TestSandbox box;
    QString templ = box.WriteFile(
        "home/templet.htm",
        "<html><#LinkPage>\n<#IMAGE ImageID=0>|<#image ImageID=\"1\">|<#Image ImageID=35>\r\n"
        "<#Other x=1></html>");
    QString out = box.Path("out");

    // Each fake picture is 10+i bytes of 'j', so a copy is recognised by its length. The contents
    // need not be images because the cell callback supplies the thumbnails.
    QStringList Pictures(int count) {
        QStringList paths;
        for (int i = 0; i < count; ++i)
            paths << box.WriteFile(QString("pics/p%1.jpg").arg(i), QByteArray(10 + i, 'j'));
        return paths;
    }
    QString Page(int p) const {
        return QString::fromUtf8(TestSandbox::ReadFile(out + QString("/page%1.html").arg(p)));
    }
};

} // namespace

// The cases cover a quoted value with spaces and '>', an empty value, a tag without parameters,
// and two unterminated tags left untouched. In one of them an open quote swallows the '>'.
TEST(Gallery, FillTemplateReplacesEveryTagAndKeepsTheRest) {
    const std::pair<QString, QString> cases[] = {
        {"a<#IMAGE ImageID=3>b", "a[IMAGE ImageID=3]b"},
        {"<#t  x='a b'  y=\"c>d\" z=>", "[t x=a b y=c>d z=]"},
        {"<#LinkPage><#LinkPage>", "[LinkPage][LinkPage]"},
        {"<#flag>", "[flag]"},
        {"x <# unterminated", "x <# unterminated"},
        {"<#q v=\"open>", "<#q v=\"open>"},
        {"<b>#no tag</b>", "<b>#no tag</b>"},
    };
    for (const auto& [text, filled] : cases)
        EXPECT_EQ(FillTemplate(text, Echo), filled) << text.toStdString();
}

// ImageTagText takes a page, a slot and the names; the picture is page*36+slot. With 2 names, page
// 1 slot 0 is picture 36, so it gives "", as do slot 2 and a negative slot.
TEST(Gallery, TagsGiveTheImageLinkAndTheNavigation) {
    const QStringList names = {"a.jpg", "b.gif"};
    EXPECT_EQ(ImageTagText(0, 1, names),
              "<a href=\"large/b.gif\">\r\n<IMG border=\"0\" alt=\"b.gif\" "
              "src=\"small/1.bmp\" width=\"80\" height=\"80\"></a>");
    EXPECT_EQ(ImageTagText(0, 2, names), "");
    EXPECT_EQ(ImageTagText(1, 0, names), "");
    EXPECT_EQ(ImageTagText(0, -1, names), "");

    // Names can neither end the attribute nor the link nor open markup.
    const QString awkward = ImageTagText(0, 0, {"x <b>&\"'#?%é.jpg"});
    EXPECT_EQ(awkward, "<a href=\"large/x%20%3Cb%3E%26%22%27%23%3F%25%C3%A9.jpg\">\r\n"
                       "<IMG border=\"0\" alt=\"x &lt;b&gt;&amp;&quot;&#39;#?%é.jpg\" "
                       "src=\"small/0.bmp\" width=\"80\" height=\"80\"></a>");

    // Tag names match case-insensitively, and ImageID is read from params.
    TemplateTag image{"iMaGe", {{"ImageID", "1"}}};
    EXPECT_EQ(GalleryTagText(image, 0, names), ImageTagText(0, 1, names));
    // GalleryTagText leaves LinkPage and unknown tags empty. The exported pages show navigation at
    // LinkPage's place, so that text is inserted by ExportGallery itself.
    EXPECT_EQ(GalleryTagText({"linkpage", {}}, 0, names), "");
    EXPECT_EQ(GalleryTagText({"Other", {}}, 0, names), "");
    // A non-integer or empty ImageID throws GalleryError quoting the value; a missing ImageID
    // throws as well.
    for (const QString& bad : {QString("x"), QString("")}) {
        try {
            GalleryTagText({"IMAGE", {{"ImageID", bad}}}, 0, names);
            ADD_FAILURE() << "accepted " << bad.toStdString();
        } catch (const GalleryError& e) {
            EXPECT_EQ(QString(e.what()), "'" + bad + "' is not a valid integer value");
        }
    }
    EXPECT_THROW(GalleryTagText({"IMAGE", {}}, 0, names), GalleryError);

    // Page 1 of three pages; the first and only page of an empty gallery; both ends of two.
    EXPECT_EQ(NavigationText(1, 2),
              "\r\n<p align=\"center\"><span ><a href=\"page0.html\">[Previous]</a></span>\r\n"
              "<a href=\"page0.html\"><u>0</u></a>\r\n<b> 1</b>\r\n"
              "<a href=\"page2.html\"><u>2</u></a>\r\n"
              "<span> <a href=\"page2.html\">[Next]</a></span></p>\r\n");
    EXPECT_EQ(NavigationText(0, 0), "\r\n<p align=\"center\"><span >[Previous]</span>\r\n"
                                    "<b> 0</b>\r\n<span>[Next]</span></p>\r\n");
    EXPECT_EQ(NavigationText(0, 1), "\r\n<p align=\"center\"><span >[Previous]</span>\r\n"
                                    "<b> 0</b>\r\n<a href=\"page1.html\"><u>1</u></a>\r\n"
                                    "<span> <a href=\"page1.html\">[Next]</a></span></p>\r\n");
    EXPECT_EQ(NavigationText(1, 1),
              "\r\n<p align=\"center\"><span ><a href=\"page0.html\">[Previous]</a></span>\r\n"
              "<a href=\"page0.html\"><u>0</u></a>\r\n<b> 1</b>\r\n<span>[Next]</span></p>\r\n");
    // LastPage is the pictures count over 36 with the remainder dropped, so 35 gives 0 but 36
    // gives 1, a second page with no pictures.
    EXPECT_EQ(LastPage(0), 0);
    EXPECT_EQ(LastPage(35), 0);
    EXPECT_EQ(LastPage(36), 1);
    EXPECT_EQ(LastPage(40), 1);
}

TEST(Gallery, ExportWritesCellsCopiesAndPagesOf36Pictures) {
    Export e;
    const QStringList pictures = e.Pictures(40);
    // The return value is the path of the first page.
    EXPECT_EQ(ExportGallery(e.templ, e.out, pictures, Cell), e.out + "/page0.html");

    for (int i = 0; i < 40; ++i)
        EXPECT_TRUE(QFileInfo::exists(e.out + QString("/small/%1.bmp").arg(i))) << i;
    // The first and last cells are read back through the BMP loader and must keep the callback's
    // size and colour.
    for (int i : {0, 39}) {
        Bitmap24 cell;
        LoadBmpToBitmap(e.out + QString("/small/%1.bmp").arg(i), cell);
        EXPECT_EQ(cell.Width(), 80);
        EXPECT_EQ(cell.Height(), 80);
        EXPECT_EQ(cell.ToImage().pixelColor(40, 40), Cell(i).pixelColor(40, 40));
    }
    // Copies keep their source names and bytes; p7.jpg holds 10+7 bytes.
    EXPECT_EQ(QDir(e.out + "/large").count() - 2, 40u);
    EXPECT_EQ(TestSandbox::ReadFile(e.out + "/large/p7.jpg"), QByteArray(17, 'j'));
    EXPECT_EQ(QDir(e.out).entryList({"page*"}, QDir::Files, QDir::Name),
              QStringList({"page0.html", "page1.html"}));

    const QString firstPage = e.Page(0);
    // Page 0 opens with the navigation where LinkPage stood, with "[Previous]" unlinked.
    EXPECT_TRUE(firstPage.startsWith("<html>\r\n<p align=\"center\"><span >[Previous]</span>\r\n"));
    EXPECT_TRUE(firstPage.contains("src=\"small/0.bmp\""));
    EXPECT_TRUE(firstPage.contains("src=\"small/1.bmp\""));
    EXPECT_TRUE(firstPage.contains("src=\"small/35.bmp\""));
    EXPECT_TRUE(firstPage.contains("<span> <a href=\"page1.html\">[Next]</a></span></p>"));
    // The unknown tag leaves nothing behind, not even its name.
    EXPECT_FALSE(firstPage.contains("Other"));
    // The template's lone "\n" became "\r\n", no blank line appears, and every newline belongs to
    // a CRLF. The page also gains a final CRLF the template lacks.
    EXPECT_FALSE(firstPage.contains('\n' + QString("\n")));
    EXPECT_TRUE(firstPage.endsWith("</html>\r\n"));
    EXPECT_EQ(firstPage.count("\n"), firstPage.count("\r\n"));
    const QString secondPage = e.Page(1);
    EXPECT_TRUE(secondPage.contains("src=\"small/36.bmp\""));
    EXPECT_TRUE(secondPage.contains("src=\"small/37.bmp\""));
    EXPECT_FALSE(secondPage.contains("small/71.bmp"));
    EXPECT_TRUE(secondPage.contains("</a>|\r\n")); // slot 35 would be picture 71: empty
    EXPECT_TRUE(secondPage.contains("<span>[Next]</span></p>"));

    // Again into the same folder: cells and pages are replaced, the copies kept.
    QFile::remove(e.out + "/small/3.bmp");
    e.box.WriteFile("out/large/p0.jpg", "kept");
    e.box.WriteFile("out/page1.html", "old");
    ExportGallery(e.templ, e.out, pictures, [](int i) { return Cell(i + 1); });
    EXPECT_TRUE(QFileInfo::exists(e.out + "/small/3.bmp"));
    Bitmap24 cell;
    LoadBmpToBitmap(e.out + "/small/0.bmp", cell);
    EXPECT_EQ(cell.ToImage().pixelColor(1, 1), Cell(1).pixelColor(1, 1));
    EXPECT_EQ(TestSandbox::ReadFile(e.out + "/large/p0.jpg"), "kept");
    EXPECT_NE(e.Page(1), "old");
    // Only the 40 cells are left in small, hidden entries included.
    EXPECT_EQ(QDir(e.out + "/small").entryList(QDir::Files | QDir::Hidden).size(), 40);
}

// Exactly 36 pictures still give a second, picture-free page linked from page 0. No pictures give
// page0 alone, with no small or large folders.
TEST(Gallery, PageCountFollowsThePictureCount) {
    {
        Export e;
        ExportGallery(e.templ, e.out, e.Pictures(36), Cell);
        EXPECT_TRUE(e.Page(0).contains("small/35.bmp"));
        EXPECT_FALSE(e.Page(1).contains("small/"));
        EXPECT_TRUE(e.Page(0).contains("<a href=\"page1.html\"><u>1</u></a>"));
    }
    {
        Export e;
        ExportGallery(e.templ, e.out, {}, Cell);
        EXPECT_EQ(QDir(e.out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList({"page0.html"}));
        EXPECT_TRUE(e.Page(0).contains("<span >[Previous]</span>\r\n<b> 0</b>\r\n"
                                       "<span>[Next]</span></p>"));
    }
}

TEST(Gallery, FailuresEndTheExportKeepingWhatWasWritten) {
    Export e;
    const QStringList pictures = e.Pictures(40);
    // A picture whose copy fails is only left out.
    QStringList withMissing = pictures;
    // Picture 2 does not exist; its copy is skipped, but its cell comes from the callback and is
    // still written.
    withMissing[2] = e.box.Path("pics/gone.jpg");
    ExportGallery(e.templ, e.out, withMissing, Cell);
    EXPECT_FALSE(QFileInfo::exists(e.out + "/large/gone.jpg"));
    EXPECT_TRUE(QFileInfo::exists(e.out + "/small/2.bmp"));

    // A bad slot number: the cells and copies written before stay, no page is written.
    Export bad;
    // Slot 0 is valid and the second slot is not, so the error arises while filling a page. That
    // happens after the cells and copies of all three pictures exist.
    bad.templ = bad.box.WriteFile("home/bad.htm", "<#IMAGE ImageID=0><#IMAGE ImageID=\"4x\">");
    try {
        ExportGallery(bad.templ, bad.out, bad.Pictures(3), Cell);
        ADD_FAILURE() << "no error";
    } catch (const GalleryError& error) {
        EXPECT_STREQ(error.what(), "'4x' is not a valid integer value");
    }
    EXPECT_TRUE(QFileInfo::exists(bad.out + "/small/2.bmp"));
    EXPECT_TRUE(QFileInfo::exists(bad.out + "/large/p2.jpg"));
    EXPECT_FALSE(QFileInfo::exists(bad.out + "/page0.html"));

    // A page that cannot be written, and a template that is not there.
    Export blocked;
    // A directory named page0.html makes the page write fail.
    QDir().mkpath(blocked.out + "/page0.html/inside");
    EXPECT_THROW(ExportGallery(blocked.templ, blocked.out, blocked.Pictures(2), Cell),
                 GalleryError);
    EXPECT_TRUE(QFileInfo::exists(blocked.out + "/small/1.bmp"));
    // Missing template.
    EXPECT_THROW(ExportGallery(blocked.box.Path("none.htm"), blocked.out, {}, Cell), GalleryError);
    // A cell that cannot be had.
    EXPECT_THROW(ExportGallery(blocked.templ, blocked.out, blocked.Pictures(1),
                               [](int) { return QImage(); }),
                 GalleryError);
}
