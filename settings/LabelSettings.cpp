/*
 * Converts the remembered label choice to and from a small text file. load() and save() only add
 * the file access around fromFileBytes() and toFileBytes(), and the reader starts from default
 * values, so an absent key leaves its default.
 */
#include "settings/LabelSettings.h"

#include "core/InputFile.h"

#include <QList>

namespace vb {

const QString LabelSettings::kFileName = QStringLiteral("labels.ini");

namespace {

const QByteArray kSection = "[Labels]";
const QByteArray kOnLabels = "Label sheet";
const QByteArray kOnEnvelopes = "Envelopes";
// Far more than any label sheet holds, and no more than an int.
constexpr int kMaxStart = 1000000;

// A name with a line break in it would end its line early; it is not kept.
bool keepable(const QString& name) {
    for (const QChar c : name)
        if (c.unicode() < 0x20)
            return false;
    return !name.isEmpty();
}

} // namespace

LabelSettings LabelSettings::fromFileBytes(const QByteArray& bytes) {
    LabelSettings s;
    bool inSection = false;
    for (QByteArrayView line : bytes.split('\n')) {
        // Only the carriage return goes, because Brand and Part keep the spaces around their
        // value; trimming the whole line would break the match with the catalogue's name.
        if (line.endsWith('\r'))
            line.chop(1);
        const QByteArrayView trimmed = line.trimmed();
        if (trimmed.startsWith('[')) {
            inSection = trimmed == kSection;
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (!inSection || eq < 0)
            continue;
        const QByteArrayView name = line.first(eq).trimmed();
        const QByteArrayView value = line.sliced(eq + 1);
        if (name == "PrintOn") {
            s.onLabels = value.trimmed() == kOnLabels;
        } else if (name == "Brand") {
            s.brand = QString::fromUtf8(value);
        } else if (name == "Part") {
            s.part = QString::fromUtf8(value);
        } else if (name == "Start") {
            bool ok = false;
            const int n = value.trimmed().toInt(&ok);
            // Text, 0 or a number above kMaxStart leaves start as it was; the limit of the real
            // sheet is applied later by LabelDialogModel.
            if (ok && n >= 1 && n <= kMaxStart)
                s.start = n;
        }
    }
    return s;
}

QByteArray LabelSettings::toFileBytes() const {
    QByteArray out = kSection + '\n';
    out += "PrintOn=" + (onLabels ? kOnLabels : kOnEnvelopes) + '\n';
    // Brand and part are written together or not at all, since the catalogue lookup needs the
    // pair.
    if (keepable(brand) && keepable(part)) {
        out += "Brand=" + brand.toUtf8() + '\n';
        out += "Part=" + part.toUtf8() + '\n';
    }
    out += "Start=" + QByteArray::number(std::clamp(start, 1, kMaxStart)) + '\n';
    return out;
}

LabelSettings LabelSettings::load(const QString& fileName) {
    InputFile f(fileName, InputFile::kSettingsLimit);
    // No bytes means no section, hence the defaults.
    return fromFileBytes(f.isOpen() ? f.readAll() : QByteArray());
}

bool LabelSettings::save(const QString& fileName, const SaveFaults& faults) const {
    return SafeSave::saveBytes(fileName, toFileBytes(), faults);
}

} // namespace vb
