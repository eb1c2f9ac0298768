#include "ui/schemes/StyleManager.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QMetaEnum>
#include <QPalette>
#include <QResource>
#include <QSet>
#include <QStringDecoder>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <vector>

// Q_INIT_RESOURCE must be used outside any namespace. Calling it keeps the resources of this
// static library from being dropped by the linker.
static void InitSchemeResources() {
    Q_INIT_RESOURCE(schemes);
}

namespace duzadiz {

// A scheme is one UTF-8 Qt style sheet in the scheme folder, opened by a header comment:
//
//   /*
//   name: Amethyst Kamri
//   order: 0
//   Window: #ece6f3
//   Text: #261a33
//   Disabled.Text: #857a93
//   */
//   QLineEdit { ... }
//
// Each non-blank header line is "key: value", and no key may appear twice. `name` is the name
// the scheme is applied by; `order` (0, 1, ...) is its place in the list, ties going by file
// name. Every other key is a palette colour (any form QColor accepts), named by a
// QPalette::ColorRole for all colour groups, or prefixed with "Active.", "Inactive." or
// "Disabled." for one group. `Window` is required: the palette starts out derived from it and
// `Button`, then the listed colours are set, all-group ones first. The palette reaches what
// the sheet does not (placeholders, links, whatever the base style draws itself).
// The sheets take their check marks and arrows from ":/scheme-images", and leave fonts, sizes
// and the password character alone: the windows set their own fonts and fixed geometry, and
// the base style masks the keys.
// A scheme is broken when its file is unreadable or not UTF-8, when its header is missing,
// unterminated or malformed, lacks `name`, `order` or `Window`, or when no sheet follows it.

namespace {

struct Scheme {
    QString name;
    QPalette palette;
    // The file's bytes, decoded from sheetStart only when the scheme is applied: the
    // program carries its schemes uncompressed, so these point into the program file.
    QByteArray bytes;
    qsizetype sheetStart = 0;
};

struct Store {
    QString folder = QStringLiteral(":/schemes");
    bool loaded = false;
    QString failure; // the load error, repeated on every later call
    std::vector<Scheme> schemes;
    int active = -1;
};

Store& TheStore() {
    static Store store;
    return store;
}

struct PaletteEntry {
    std::optional<QPalette::ColorGroup> group; // none: all groups
    QPalette::ColorRole role;
    QColor colour;
};

std::optional<PaletteEntry> ParsePaletteEntry(const QString& key, const QString& value) {
    const QStringList parts = key.split(u'.');
    if (parts.size() > 2) {
        return std::nullopt;
    }
    PaletteEntry entry{};
    if (parts.size() == 2) {
        static const QStringList groups{QStringLiteral("Active"), QStringLiteral("Inactive"),
                                        QStringLiteral("Disabled")};
        if (!groups.contains(parts[0])) {
            return std::nullopt;
        }
        entry.group = static_cast<QPalette::ColorGroup>(
            QMetaEnum::fromType<QPalette::ColorGroup>().keyToValue(parts[0].toLatin1()));
    }
    bool ok = false;
    const int role =
        QMetaEnum::fromType<QPalette::ColorRole>().keyToValue(parts.back().toLatin1(), &ok);
    if (!ok || role == QPalette::NoRole || role == QPalette::NColorRoles) {
        return std::nullopt;
    }
    entry.role = static_cast<QPalette::ColorRole>(role);
    entry.colour = QColor::fromString(value);
    if (!entry.colour.isValid()) {
        return std::nullopt;
    }
    return entry;
}

QString SheetOf(const Scheme& scheme) {
    return QString::fromUtf8(QByteArrayView(scheme.bytes).sliced(scheme.sheetStart));
}

// Nothing but white space after the header. The first visible ASCII character settles it
// without decoding the sheet.
bool SheetIsBlank(const Scheme& scheme) {
    for (const char c : QByteArrayView(scheme.bytes).sliced(scheme.sheetStart)) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return SheetOf(scheme).trimmed().isEmpty();
        if (c != ' ' && (c < '\t' || c > '\r'))
            return false;
    }
    return true;
}

// An uncompressed resource is used where it lies; anything else is read.
QByteArray ReadScheme(const QString& path) {
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                       resource.size());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

struct ParsedScheme {
    Scheme scheme;
    int order = -1;
};

std::optional<ParsedScheme> ParseScheme(const QByteArray& bytes) {
    if (!QByteArrayView(bytes).isValidUtf8()) {
        return std::nullopt;
    }
    // The markers are ASCII, so byte offsets serve; the decoder drops a leading byte order
    // mark.
    const qsizetype open = bytes.indexOf("/*");
    if (open < 0 || !QString(QStringDecoder(QStringDecoder::Utf8).decode(bytes.first(open)))
                         .trimmed()
                         .isEmpty()) {
        return std::nullopt;
    }
    const qsizetype close = bytes.indexOf("*/", open + 2);
    if (close < 0) {
        return std::nullopt;
    }
    const QString header = QString::fromUtf8(bytes.sliced(open + 2, close - open - 2));

    ParsedScheme parsed;
    QSet<QString> seen;
    std::vector<PaletteEntry> entries;
    const QStringList lines = header.split(u'\n');
    for (const QString& rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty()) {
            continue;
        }
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0) {
            return std::nullopt;
        }
        const QString key = line.left(colon).trimmed();
        const QString value = line.mid(colon + 1).trimmed();
        if (key.isEmpty() || seen.contains(key)) {
            return std::nullopt;
        }
        seen.insert(key);
        if (key == u"name") {
            parsed.scheme.name = value;
        } else if (key == u"order") {
            bool ok = false;
            parsed.order = value.toInt(&ok);
            if (!ok || parsed.order < 0) {
                return std::nullopt;
            }
        } else if (auto entry = ParsePaletteEntry(key, value)) {
            entries.push_back(*entry);
        } else {
            return std::nullopt;
        }
    }
    if (parsed.scheme.name.isEmpty() || parsed.order < 0) {
        return std::nullopt;
    }

    auto allGroups = [&](QPalette::ColorRole role) -> std::optional<QColor> {
        for (const PaletteEntry& e : entries) {
            if (!e.group && e.role == role) {
                return e.colour;
            }
        }
        return std::nullopt;
    };
    const std::optional<QColor> window = allGroups(QPalette::Window);
    if (!window) {
        return std::nullopt;
    }
    QPalette palette(allGroups(QPalette::Button).value_or(*window), *window);
    for (const PaletteEntry& e : entries) {
        if (!e.group) {
            palette.setColor(e.role, e.colour);
        }
    }
    for (const PaletteEntry& e : entries) {
        if (e.group) {
            palette.setColor(*e.group, e.role, e.colour);
        }
    }
    parsed.scheme.palette = palette;

    parsed.scheme.bytes = bytes;
    parsed.scheme.sheetStart = close + 2;
    if (SheetIsBlank(parsed.scheme)) {
        return std::nullopt;
    }
    return parsed;
}

// Loads every scheme of the folder, or none: one broken file, or one whose name an earlier
// file (by file name) already carries, fails the whole load.
void Load(Store& store) {
    InitSchemeResources();
    store.loaded = true;

    // Filtered here rather than by a name pattern, which would cost a regular expression
    // engine at every start.
    const QFileInfoList files = QDir(store.folder).entryInfoList(QDir::Files, QDir::Name);
    QStringList failed;
    std::vector<ParsedScheme> found;
    for (const QFileInfo& info : files) {
        if (!info.fileName().endsWith(QLatin1String(".qss"), Qt::CaseInsensitive)) {
            continue;
        }
        const QByteArray bytes = ReadScheme(info.filePath());
        std::optional<ParsedScheme> parsed;
        if (!bytes.isNull()) {
            parsed = ParseScheme(bytes);
        }
        const bool nameTaken =
            parsed && std::any_of(found.begin(), found.end(), [&](const ParsedScheme& other) {
                return other.scheme.name.compare(parsed->scheme.name, Qt::CaseInsensitive) == 0;
            });
        if (!parsed || nameTaken) {
            failed << info.completeBaseName();
            continue;
        }
        found.push_back(std::move(*parsed));
    }

    if (failed.size() == 1) {
        store.failure = QStringLiteral("Unable to load style '%1'").arg(failed.front());
    } else if (failed.size() > 1) {
        store.failure = QStringLiteral("Unable to load styles: %1").arg(failed.join(u", "));
    }
    if (!store.failure.isEmpty()) {
        throw StyleLoadError(store.failure.toStdString());
    }

    std::stable_sort(found.begin(), found.end(), [](const ParsedScheme& a, const ParsedScheme& b) {
        return a.order < b.order;
    });
    for (ParsedScheme& parsed : found) {
        store.schemes.push_back(std::move(parsed.scheme));
    }
}

bool AnyWindowShown() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [](const QWidget* window) { return window->isVisible(); });
}

Store& LoadedStore() {
    Store& store = TheStore();
    if (!store.loaded) {
        Load(store);
    } else if (!store.failure.isEmpty()) {
        throw StyleLoadError(store.failure.toStdString());
    }
    return store;
}

} // namespace

bool TrySetStyle(const QString& name, bool showErrorDialog) {
    Store& store = LoadedStore();
    const auto found =
        std::find_if(store.schemes.begin(), store.schemes.end(), [&](const Scheme& scheme) {
            return scheme.name.compare(name, Qt::CaseInsensitive) == 0;
        });
    if (found == store.schemes.end()) {
        if (showErrorDialog) {
            QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(),
                            QStringLiteral("Style '%1' not found").arg(name), QMessageBox::Close);
            box.exec();
        }
        return false;
    }

    const int index = static_cast<int>(found - store.schemes.begin());
    if (index == store.active) {
        return true;
    }
    // A new sheet over an old one repolishes every widget that has ever consulted the old
    // one, shown or not: as costly as building the main window again. Before any window is
    // on the screen (a scheme from the settings file, applied while the main window is
    // built), dropping the old sheet first skips that, since only polished widgets are
    // repolished and the hidden ones are polished with the new sheet when first shown.
    if (!qApp->styleSheet().isEmpty() && !AnyWindowShown())
        qApp->setStyleSheet(QString());
    // The palette goes first, so the sheet's single repolish already sees it.
    QApplication::setPalette(found->palette);
    qApp->setStyleSheet(SheetOf(*found));
    store.active = index;
    return true;
}

QStringList SchemeNames() {
    QStringList names;
    for (const Scheme& scheme : LoadedStore().schemes) {
        names << scheme.name;
    }
    return names;
}

namespace detail {

void ReloadSchemesFrom(const QString& folder) {
    Store& store = TheStore();
    store = Store{};
    store.folder = folder;
}

} // namespace detail

} // namespace duzadiz
