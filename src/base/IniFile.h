#pragma once

// An INI file of GBK text: sections "[Name]" and "key=value" lines. Section
// and key names match without regard to ASCII letter case. Lines the reader
// does not understand, unknown sections and unknown keys are kept as they are
// and written back unchanged. A key written anew keeps its place; a new key is
// appended to its section (a new section at the end), spelled as given.

#include <cstdint>
#include <string>
#include <vector>

namespace wl {

class IniFile {
public:
    // Reads path if it exists (a missing file is an empty INI file). A file
    // that exists but cannot be read throws IoError.
    explicit IniFile(std::string path);

    const std::string& Path() const { return path_; }

    bool HasKey(const std::string& section, const std::string& key) const;
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& def) const;
    // Integer rules of Convert.h (TryStrToInt); anything else gives def.
    std::int32_t ReadInteger(const std::string& section, const std::string& key,
                             std::int32_t def) const;
    // Missing key gives def; otherwise StrToBool (throws ConvertError).
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;

    void WriteString(const std::string& section, const std::string& key,
                     const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, std::int64_t value);

    // The whole file as it would be written (CR LF line ends).
    std::string Serialize() const;
    // Writes the file atomically (WriteFileAtomically); throws IoError.
    void Save() const;

private:
    struct Line {
        std::string text;     // raw line as read or written
        std::string section;  // section this line belongs to ("" before the first)
        std::string key;      // key of a key=value line, else ""
        bool isKey = false;
        bool isSection = false;
    };
    std::string path_;
    std::vector<Line> lines_;
};

}  // namespace wl
