// The INI reader on arbitrary bytes: reading never fails for a readable
// file, and writing a key then reading the serialized file gives it back.
#include <string>

#include "FuzzSupport.h"
#include "base/Errors.h"
#include "base/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::TempFile file(fuzz::AsView(data, size));
    wl::IniFile ini(file.Path());
    (void)ini.ReadString("DictDB", "DBName", "gre");
    (void)ini.ReadInteger("DictDB", "DBIndex", 1);
    try {
        (void)ini.ReadBool("DictDB", "SlowComm", false);
    } catch (const wl::ConvertError&) {
    }

    ini.WriteInteger("DictDB", "DBIndex", 57);
    ini.WriteString("DictDB", "DbName", "cet4");
    fuzz::TempFile again(ini.Serialize());
    wl::IniFile reread(again.Path());
    fuzz::Check(reread.ReadInteger("dictdb", "dbindex", 0) == 57);
    fuzz::Check(reread.ReadString("DICTDB", "DBNAME", "") == "cet4");
    return 0;
}
