#include "windows/ConverterLogic.h"

#include <cerrno>
#include <cstring>

#include "base/ByteString.h"
#include "base/Errors.h"
#include "base/LineReader.h"
#include "wordbook/WordListConvert.h"

namespace wl {

bool RunConversion(std::string_view inputField, const std::function<std::string()>& askOutput) {
    const std::string input = Trim(inputField);
    {
        // A folder opens but cannot be read: reading a first block finds it.
        LineReader reader(input);
        if (!reader.IsOpen())
            throw IoError("Cannot open \"" + input + "\": " + std::strerror(errno));
        std::string_view block;
        reader.ReadBlock(block, 1);
    }
    const std::string output = askOutput();
    if (output.empty()) return false;
    ConvertWordList(input, output);
    return true;
}

}  // namespace wl
