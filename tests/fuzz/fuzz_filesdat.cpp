// Fuzz target for the installation script reader: any bytes are read without
// a crash, a leak or a hang; what is accepted keeps every limit the installer
// relies on, and written out again as a script it reads back the same.

#include "install/CopyRules.h"
#include "install/InstallScript.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cstdint>

namespace {

bool reachesShellSafely(const QByteArray& text) {
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == ',')
            return false;
    }
    return true;
}

bool isRelativeFolder(const QByteArray& dir) {
    if (dir.isEmpty())
        return true;
    if (!dir.endsWith('\\'))
        return false;
    for (const QByteArray& part : dir.chopped(1).split('\\')) {
        if (!vb::CopyRules::isSafeName(part))
            return false;
    }
    return true;
}

QByteArray write(const vb::InstallScript& s) {
    using vb::ScriptSection;
    QByteArray out = s.kind + "\r\n" + s.defaultDirectory + "\r\n";
    for (qsizetype i = 0; i < s.sections.size(); ++i) {
        const vb::ScriptSection& sec = s.sections[i];
        // The reader adds the subdirectory's backslash when the line has none,
        // which may take it one past the line's limit.
        const QByteArray sub = sec.subdirectory.size() > ScriptSection::kSubdirectoryMax
                                   ? sec.subdirectory.chopped(1)
                                   : sec.subdirectory;
        out += sec.groupName + "\r\n" + sec.itemTitle + "\r\n" + sub + "\r\n" + sec.programFile +
               "\r\n" + QByteArray::number(sec.size) + "\r\n";
        for (const QByteArray& f : sec.files)
            out += f + "\r\n";
        out += i + 1 < s.sections.size() ? ">>\r\n" : "<<\r\n";
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using vb::InstallScript;
    using vb::ScriptSection;
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    const InstallScript::ReadResult r = InstallScript::parse(text);
    FUZZ_CHECK(r.script.has_value() == (r.error == InstallScript::Error::None));
    if (!r.script) {
        FUZZ_CHECK(r.line >= 0);
        return 0;
    }
    const InstallScript& s = *r.script;
    FUZZ_CHECK(s.kind.size() <= InstallScript::kKindMax);
    FUZZ_CHECK(s.defaultDirectory.size() <= InstallScript::kDefaultDirectoryMax);
    FUZZ_CHECK(!s.sections.isEmpty() && s.sections.size() <= InstallScript::kSectionsMax);
    for (const ScriptSection& sec : s.sections) {
        FUZZ_CHECK(sec.groupName.size() <= ScriptSection::kGroupMax);
        FUZZ_CHECK(sec.itemTitle.size() <= ScriptSection::kTitleMax);
        // One more for the backslash the reader adds.
        FUZZ_CHECK(sec.subdirectory.size() <= ScriptSection::kSubdirectoryMax + 1);
        FUZZ_CHECK(sec.programFile.size() <= ScriptSection::kProgramMax);
        FUZZ_CHECK(sec.size != 0);
        FUZZ_CHECK(sec.files.size() <= ScriptSection::kFilesMax);
        for (const QByteArray& f : sec.files)
            FUZZ_CHECK(!f.isEmpty() && f.size() <= ScriptSection::kFileNameMax && f == f.trimmed());
        for (const QByteArray* name :
             {&sec.groupName, &sec.itemTitle, &sec.subdirectory, &sec.programFile})
            FUZZ_CHECK(reachesShellSafely(*name));
        FUZZ_CHECK(isRelativeFolder(sec.subdirectory));
        FUZZ_CHECK(sec.foundDirectory.isEmpty() && !sec.installsOverFound);
    }

    const InstallScript::ReadResult again = InstallScript::parse(write(s));
    FUZZ_CHECK(again.script.has_value());
    const InstallScript& t = *again.script;
    FUZZ_CHECK(t.kind == s.kind && t.defaultDirectory == s.defaultDirectory &&
               t.sections == s.sections);
    return 0;
}
