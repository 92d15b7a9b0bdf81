// The two parsers that read files a user hands the program: scripts and the help file.
// Whatever the bytes, each must give a result or an error that says where and what.
#include "fuzz/entries.h"

#include "platform/player/script.h"
#include "platform/help/help_file.h"

namespace fuzz {

std::string ParseScriptBytes(const uint8_t* data, size_t size) {
    std::string error;
    std::optional<host::Script> script =
        host::ParseScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt", error);
    if (script) {
        for (const host::ScriptStep& step : script->steps)
            if (step.line < 1 || !step.action) return "a parsed step has no line number or no action";
        return "";
    }
    if (!error.starts_with("fuzz.txt:")) return "the script was refused without naming its line: \"" + error + "\"";
    return "";
}

std::string ParseHelpBytes(const uint8_t* data, size_t size) {
    std::string error;
    std::optional<HelpFile> help = ParseHelpFile(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!help) return error.empty() ? "the help file was refused without a reason" : "";
    if (help->topics.empty()) return "a parsed help file has no topics";
    if (help->indexTopic >= help->topics.size()) return "the index topic lies past the last topic";
    for (const HelpTopic& topic : help->topics)
        for (const HelpParagraph& paragraph : topic.paragraphs)
            for (const HelpRun& run : paragraph.runs)
                if (run.isLink() && !help->FindTopic(run.target))
                    return "a link leads to the unknown topic \"" + run.target + "\"";
    return "";
}

}  // namespace fuzz
