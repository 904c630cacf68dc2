#pragma once
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

// The thumbnail gallery: a folder of small cells, copies of the full pictures and numbered HTML
// pages of 36 pictures each, made from a template whose "<#" tags are filled in.
namespace gallery {

inline constexpr int kPicturesPerPage = 36;
inline const QString kTemplateName = QStringLiteral("templet.htm");

// A failure that ends an export; the message is shown as it stands.
class GalleryError : public std::runtime_error {
public:
    explicit GalleryError(const QString& message);
};

// One tag of a template: "<#", the name, parameters "name=value" separated by blanks (a value
// may be quoted with " or '), then ">".
struct TemplateTag {
    QString name;
    QList<QPair<QString, QString>> params;
    // The first parameter of that name, compared ignoring case; null when there is none.
    QString Param(const QString& key) const;
};

// The template with every tag replaced by what handler returns for it. A "<#" without a closing
// ">" is kept as text.
QString FillTemplate(const QString& text,
                     const std::function<QString(const TemplateTag&)>& handler);

// The number of the last page for count pictures: count / 36.
int LastPage(int count);

// What a tag becomes on page `page` of a gallery of these file names: the image tag (IMAGE in any
// case, parameter ImageID: the slot) gives the link to the full picture around its cell, the
// navigation tag (LinkPage) the page links, any other tag nothing. Names are escaped for the
// page and for the links. A link is made from the name's bytes on disk when fileBytes holds them
// for its index (a name that is not valid UTF-8: its bytes percent-encoded, its text shown with
// replacement characters), else from the name's UTF-8. Throws GalleryError when an ImageID is
// missing or not a number.
QString GalleryTagText(const TemplateTag& tag, int page, const QStringList& names,
                       const QList<QByteArray>& fileBytes = {});
QString ImageTagText(int page, int slot, const QStringList& names,
                     const QList<QByteArray>& fileBytes = {});
QString NavigationText(int page, int lastPage);

// Writes the gallery into folder for the pictures (full paths; cellOf(i) is picture i's 80 by 80
// cell): "small/<i>.bmp" for every picture, replaced; "large/<file name>" copied unless a file of
// that name is there, a picture whose name is not valid UTF-8 under the same bytes;
// "page<p>.html" for p = 0 .. LastPage, replaced. Every file is written
// whole or not at all. Folder and copy failures are skipped; a cell or page that cannot be
// written, or a template that cannot be read or filled, ends the export with GalleryError,
// keeping what was written. Returns the path of "page0.html".
QString ExportGallery(const QString& templatePath, const QString& folder,
                      const QStringList& pictures, const std::function<QImage(int)>& cellOf);

} // namespace gallery
