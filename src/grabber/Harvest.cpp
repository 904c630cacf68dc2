/*
 * Turns a page snapshot into the crawl's picture list and its queue of pages to visit, and picks
 * local file names for pictures. HarvestPictures takes pictures either from the page's image
 * elements or, for Advanced tasks that grab from links, from its links. Both paths filter, skip
 * addresses already in the state's sets, and hand each new picture to AddPicture, which records
 * its address, a unique save path and its grid row together in CrawlState. AcceptLink and
 * CollectLinks filter links into TempUrls for later visits. RenameByKind gives a saved ".jpg" file
 * the extension its content shows.
 */
#include "grabber/Harvest.h"

#include "grabber/FileNames.h"

#include "shared/PictureKind.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace grabber {
namespace {

bool PassesPageLocation(const QString& address, const GrabberTask& task, const QString& scopeBase) {
    switch (task.PageLocation) {
    case kWithinCurrentSite:
        // Domains are compared by their last two labels, so "a.example.com" and "b.example.com"
        // count as one site.
        return DomainOf(address) == DomainOf(scopeBase);
    case kDirectoryAndSubDirectories:
        // A case-insensitive substring test: with scope "host/pics", both "host/pics/big" and
        // "host/pics2" pass.
        return DirectoryOf(address).toLower().contains(DirectoryOf(scopeBase).toLower());
    case kWithinCurrentDirectory:
        return DirectoryOf(address).toLower() == DirectoryOf(scopeBase).toLower();
    default:
        // Also reached for any PageLocation value outside the named kinds.
        return true; // AnyWhere
    }
}

bool IsAdvanced(const GrabberTask& task) {
    return task.TaskType == kAdvancedTask;
}

QString FixDoubleEncodedSpaces(QString url) {
    // "%2520" is an escaped "%" followed by "20"; it is turned back into one encoded space, in
    // either letter case.
    return url.replace(QStringLiteral("%2520"), QStringLiteral("%20"), Qt::CaseInsensitive);
}

void AddPicture(CrawlState& state, const QString& stored, const GridRow& row,
                const HarvestHooks& hooks) {
    // PictureUrls, SavedNames and Rows grow together, so index i in each describes the same
    // picture.
    state.Lists.PictureUrls.append(stored);
    state.PictureSet.insert(stored);
    state.PictureTrimmedSet.insert(stored.trimmed());
    // The path is chosen against SavedSet as well, so two pictures queued in one crawl never share
    // a save path.
    const QString saved = LocalPathFor(state.CurrentPicturesFolder, stored, state.SavedSet,
                                       state.FilesOnDisk ? &*state.FilesOnDisk : nullptr);
    state.Lists.SavedNames.append(saved);
    state.SavedSet.insert(saved);
    // A path found in Adoptable moves to Adopted once a picture is assigned to it.
    if (state.Adoptable.remove(saved)) state.Adopted.insert(saved);
    state.Lists.Rows.append(row);
    if (hooks.rowAdded) hooks.rowAdded(row);
}

bool Cancelled(const HarvestHooks& hooks) {
    // A missing hook means the harvest is never cancelled.
    return hooks.cancelled && hooks.cancelled();
}

QString SizeText(int pixels) {
    // An undeclared size (negative) shows as an empty cell.
    return pixels >= 0 ? QString::number(pixels) : QString();
}

// Fills in the sizes the page left undeclared, for the pictures a size limit has to judge.
QList<ImageElement> WithProbedSizes(const QList<ImageElement>& images, const GrabberTask& task,
                                    const CrawlState& state, const HarvestHooks& hooks) {
    QList<ImageElement> result = images;
    // Sizes are probed only when a width or height limit is set and a probe hook exists.
    if ((task.WidthLarger <= 0 && task.HeightLarger <= 0) || !hooks.probeSizes) return result;
    QStringList addresses;
    QList<int> indexes;
    for (int i = 0; i < result.size(); ++i) {
        const ImageElement& image = result[i];
        const bool unknown = (task.WidthLarger > 0 && image.width < 0) ||
                             (task.HeightLarger > 0 && image.height < 0);
        const QString url = FixDoubleEncodedSpaces(image.href).trimmed();
        // Skipped are images whose limited sizes are known, non-http addresses, pictures already
        // collected and addresses already in this batch, so each address is probed once.
        if (!unknown || !image.href.toLower().contains(QStringLiteral("http")) ||
            state.PictureTrimmedSet.contains(url) || addresses.contains(url))
            continue;
        addresses.append(url);
        indexes.append(i);
    }
    if (addresses.isEmpty()) return result;
    const QList<QSize> sizes = hooks.probeSizes(addresses);
    // Replies are matched to addresses by position. A shorter reply or an invalid size leaves the
    // dimension at -1, which a limit then rejects.
    for (int k = 0; k < indexes.size() && k < sizes.size(); ++k) {
        if (!sizes[k].isValid()) continue;
        ImageElement& image = result[indexes[k]];
        // Only a dimension the page left undeclared is filled in; a declared one is kept.
        if (image.width < 0) image.width = sizes[k].width();
        if (image.height < 0) image.height = sizes[k].height();
    }
    return result;
}

bool GrabsFromLinks(const GrabberTask& task) {
    return IsAdvanced(task) && task.GrabFromLinks == QStringLiteral("1");
}

void HarvestImages(const DocumentSnapshot& document, const GrabberTask& task, CrawlState& state,
                   const HarvestHooks& hooks) {
    const QList<ImageElement> images = WithProbedSizes(document.images, task, state, hooks);
    for (const ImageElement& image : images) {
        if (Cancelled(hooks)) return;
        if (!ImagePasses(image, task)) continue;
        const QString url = FixDoubleEncodedSpaces(image.href);
        const QString trimmed = url.trimmed();
        // Duplicates are judged on the trimmed address, but the untrimmed fixed address is what
        // gets stored.
        if (trimmed.isEmpty() || state.PictureTrimmedSet.contains(trimmed)) continue;
        // The row shows the page's original href, not the fixed address.
        const GridRow row{LastSegment(url), image.href, SizeText(image.width),
                          SizeText(image.height)};
        AddPicture(state, url, row, hooks);
    }
}

// The picture address between the task's markers, searched in lower-cased text; empty when the
// markers do not bracket one.
QString BetweenMarkers(const QString& href, const QString& from, const QString& to) {
    const QString lower = href.toLower();
    const qsizetype f = lower.indexOf(from.toLower());
    const qsizetype t = lower.indexOf(to.toLower());
    if (f < 0 || t < 0) return {};
    const qsizetype start = f + from.size();
    return t > start ? href.mid(start, t - start) : QString();
}

void HarvestLinks(const DocumentSnapshot& document, const GrabberTask& task, CrawlState& state,
                  const HarvestHooks& hooks) {
    const QString engine = hooks.searchEngineHost.toLower();
    for (const QString& href : document.links) {
        if (Cancelled(hooks)) return;
        if (!task.DownloadMustInclude.isEmpty() &&
            !href.toLower().contains(task.DownloadMustInclude.toLower()))
            continue;
        QString url = href;
        if (!task.LinkSubstringFrom.isEmpty() && !task.LinkSubstringTo.isEmpty()) {
            url = BetweenMarkers(href, task.LinkSubstringFrom, task.LinkSubstringTo);
            // Markers that bracket nothing would queue the bare "http://"; such links are skipped.
            if (url.isEmpty()) continue;
        }
        url = FixDoubleEncodedSpaces(url);
        const QString lower = url.toLower();
        // An https address keeps its own scheme rather than getting "http://" put before it.
        const QString stored =
            lower.contains(QStringLiteral("http://")) || lower.contains(QStringLiteral("https://"))
                ? url
                : QStringLiteral("http://") + url;
        // The stored form is compared too: a scheme-less address seen again is the same picture.
        if (state.PictureSet.contains(url) || state.PictureSet.contains(stored)) continue;
        GridRow row{LastSegment(url), url, QString(), QString()};
        // Links that contain the search engine host fill the size columns from their "w=" and "h="
        // values.
        if (!engine.isEmpty() && href.toLower().contains(engine)) {
            row.Width = SearchLinkValue(href, QStringLiteral("w="));
            row.Height = SearchLinkValue(href, QStringLiteral("h="));
        }
        AddPicture(state, stored, row, hooks);
    }
}

} // namespace

int CountLinks(const DocumentSnapshot& document) {
    return int(document.links.size());
}

bool AcceptLink(const QString& address, const GrabberTask& task, CrawlState& state) {
    if (!PassesPageLocation(address, task, state.ScopeBase)) return false;
    const QString lower = address.toLower();
    // The test is on substrings: "mail" anywhere, such as "mailto:" or a host containing it,
    // rejects the link, as does "script:" or any "#".
    if (lower.contains(QStringLiteral("mail")) || lower.contains(QStringLiteral("script:")) ||
        lower.contains(u'#'))
        return false;
    static const QStringList unwanted = {".exe", ".zip", ".rar", ".chm", ".pdf", ".txt"};
    // Only the last four characters are compared, so "a.exe" is refused while a five-letter ending
    // is not matched.
    if (unwanted.contains(lower.right(4))) return false;
    // Only web pages are walked: a page must not steer the browser to local files or other
    // schemes.
    if (!lower.startsWith(QStringLiteral("http://")) &&
        !lower.startsWith(QStringLiteral("https://")))
        return false;
    if (IsAdvanced(task) && !task.SearchMustInclude.isEmpty() &&
        !lower.contains(task.SearchMustInclude.toLower()))
        return false;
    // Both sets compare exact text, so addresses that differ only in letter case count as
    // different pages.
    if (state.TempSet.contains(address) || state.VisitedSet.contains(address)) return false;
    state.Lists.TempUrls.append(address);
    state.TempSet.insert(address);
    return true;
}

void CollectLinks(const DocumentSnapshot& document, const GrabberTask& task, CrawlState& state) {
    // The result is ignored; every link is offered and the filters decide.
    for (const QString& link : document.links)
        AcceptLink(link, task, state);
}

void HarvestPictures(const DocumentSnapshot& document, const GrabberTask& task, CrawlState& state,
                     const HarvestHooks& hooks) {
    if (GrabsFromLinks(task))
        HarvestLinks(document, task, state, hooks);
    else
        HarvestImages(document, task, state, hooks);
}

bool ImagePasses(const ImageElement& image, const GrabberTask& task) {
    // A size the page does not declare and the header did not give cannot pass a limit.
    if (task.WidthLarger > 0 && image.width < task.WidthLarger) return false;
    if (task.HeightLarger > 0 && image.height < task.HeightLarger) return false;
    const QString lower = image.href.toLower();
    if (!lower.contains(QStringLiteral("http"))) return false;
    // Outside Advanced tasks DownloadMustInclude does not apply to image elements.
    return !IsAdvanced(task) || task.DownloadMustInclude.isEmpty() ||
           lower.contains(task.DownloadMustInclude.toLower());
}

WebBrowser::PictureWanted PictureDocumentsWanted(const GrabberTask& task) {
    if (GrabsFromLinks(task)) return {}; // a picture document has no links to harvest
    // The lambda holds its own copy of the task. An invalid size becomes -1, so any set limit
    // rejects that picture.
    return [task](const QString& url, QSize size) {
        return ImagePasses(
            {url, size.isValid() ? size.width() : -1, size.isValid() ? size.height() : -1}, task);
    };
}

namespace {

// The ends of addresses whose pictures keep their own names: the four of old, compared on the
// last four characters, and the kinds the reader has taken since, by their whole extension.
bool EndsInOwnNameKind(const QString& address) {
    static const QStringList oldEnds = {".bmp", ".jpg", ".gif", "jpeg"};
    static const QStringList newEnds = {".png", ".webp", ".avif", ".heic", ".heif"};
    // Compared lower-cased on the last four characters: "x.JPEG" ends in "jpeg" and keeps its
    // name.
    if (oldEnds.contains(address.right(4).toLower())) return true;
    for (const QString& end : newEnds)
        if (address.endsWith(end, Qt::CaseInsensitive)) return true;
    return false;
}

// The segment names a file here: not "..jpg", not 300 characters, no control characters.
bool IsUsableOwnName(const QString& name) {
    // The 200 limit here is in UTF-8 bytes, on top of SafeName's 200 characters.
    return IsSafeName(name) && name.toUtf8().size() <= 200;
}

QString KindExtension(PictureKind kind) {
    switch (kind) {
    case PictureKind::Gif:
        return QStringLiteral(".gif");
    case PictureKind::Bmp:
        return QStringLiteral(".bmp");
    case PictureKind::Png:
        return QStringLiteral(".png");
    case PictureKind::WebP:
        return QStringLiteral(".webp");
    case PictureKind::Avif:
        return QStringLiteral(".avif");
    case PictureKind::Heic:
        return QStringLiteral(".heic");
    default:
        return QStringLiteral(".jpg"); // JPEG, and what no signature tells
    }
}

} // namespace

bool KeepsOwnName(const QString& address) {
    return EndsInOwnNameKind(address) && IsUsableOwnName(LastSegment(address));
}

QString RenameByKind(const QString& savePath, const QString& address, const QSet<QString>& taken) {
    // Only files saved under a ".jpg" name because the address gave no usable name are checked.
    if (KeepsOwnName(address) || !savePath.endsWith(QStringLiteral(".jpg"))) return savePath;
    QFile file(savePath);
    if (!file.open(QIODevice::ReadOnly)) return savePath;
    const QString extension =
        KindExtension(PictureKindFromContent(file.read(kPictureKindHeadBytes)));
    file.close();
    // JPEG and content of no known kind keep the path unchanged.
    if (extension == QStringLiteral(".jpg")) return savePath;
    const QFileInfo saved(savePath);
    const QString folder = saved.path();
    // The ".jpg" is replaced by the kind's extension: "x.jpg" holding PNG data becomes "x.png".
    QString name = saved.fileName().chopped(4) + extension;
    const QString plain = folder + u'/' + name;
    // taken holds paths reserved by other downloads, which count like existing files.
    if (taken.contains(plain) || QFileInfo::exists(plain)) {
        name = UniqueFileName(folder, name, taken);
        // With no free numbered name the file keeps its ".jpg" path.
        if (name.isEmpty()) return savePath;
    }
    const QString renamed = folder + u'/' + name;
    // rename() never replaces: a file that appeared under that name meanwhile is kept.
    return QFile::rename(savePath, renamed) ? renamed : savePath;
}

QString LocalPathFor(const QString& folder, const QString& address, const QSet<QString>& queued,
                     const QSet<QString>* onDisk) {
    QString name;
    // Only a recognized ending lets the last segment serve as the name; otherwise name stays
    // empty, fails the next check and is built from the address.
    if (EndsInOwnNameKind(address)) name = LastSegment(address);
    // An address whose last segment cannot be a file name here ("..jpg", a 300-character name,
    // control characters) is named like an address without a usable name.
    if (!IsUsableOwnName(name)) name = FileNameFromUrl(address);
    const QString path = folder + u'/' + name;
    // A free path is used plain and numbering starts only on a collision; when no number is free
    // the plain name stays.
    if (queued.contains(path) || (onDisk ? onDisk->contains(path) : QFileInfo::exists(path))) {
        const QString numbered = UniqueFileName(folder, name, queued, onDisk);
        if (!numbered.isEmpty()) name = numbered;
    }
    return folder + u'/' + name;
}

int DeclaredPixels(const QString& attribute, const QString& styleValue) {
    static const QRegularExpression pixels(
        QStringLiteral("^\\s*(\\d{1,6})(\\.\\d*)?\\s*(px)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression stylePixels(
        QStringLiteral("^\\s*(\\d{1,6})(\\.\\d*)?\\s*px\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch m = pixels.match(attribute);
    // A non-blank attribute decides alone: "300", "300px" and "300.5 px" give 300, while "50%"
    // gives -1 without looking at the style.
    if (!attribute.trimmed().isEmpty()) return m.hasMatch() ? m.captured(1).toInt() : -1;
    m = stylePixels.match(styleValue);
    // With a blank attribute the style value must end in "px": "120px" gives 120 and "120" gives
    // -1.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString SearchLinkValue(const QString& text, const QString& key) {
    // The key's first occurrence, in any letter case, is used: in "show=1&w=640" the key "w="
    // first matches inside "show=", giving "1".
    const qsizetype at = text.toLower().indexOf(key.toLower());
    if (at < 0) return {};
    const qsizetype start = at + key.size();
    const qsizetype end = text.indexOf(u'&', start);
    const QString value = end < 0 ? text.mid(start) : text.mid(start, end - start);
    static const QRegularExpression digits(QStringLiteral("^\\d{1,9}$"));
    // Only 1 to 9 plain digits are returned; anything else gives an empty string.
    return digits.match(value).hasMatch() ? value : QString();
}

} // namespace grabber
