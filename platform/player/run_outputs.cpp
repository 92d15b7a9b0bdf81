#include "platform/player/run_outputs.h"

#include "platform/kernel/quoted_text.h"

#include <sys/stat.h>

#include <filesystem>
#include <vector>

namespace host {
namespace {

namespace fs = std::filesystem;

struct RunOutput {
    std::string option;  // the option that names it
    std::string path;
};

// Every output option of the run, with the file it names; a new output option is a line here.
std::vector<RunOutput> OptionOutputs(const Options& options) {
    std::vector<RunOutput> outputs;
    auto add = [&](const char* option, const std::string& path) {
        if (!path.empty()) outputs.push_back({option, path});
    };
    add("--record", options.record);
    add("--journal", options.journal);
    return outputs;
}

// Two names of one file: the same file where both exist, else the same path once links
// and "." and ".." are resolved.
bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    if (stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    std::error_code ea, eb;
    fs::path ca = fs::weakly_canonical(fs::absolute(a, ea), ea), cb = fs::weakly_canonical(fs::absolute(b, eb), eb);
    return !ea && !eb && ca == cb;
}

std::string Shown(const std::string& path) { return kernel::Escaped(path, kernel::kQuotedPathLength); }

}  // namespace

bool CheckRunOutputs(const Options& options, const Script* script, std::string& error) {
    std::vector<RunOutput> outputs = OptionOutputs(options);
    for (size_t i = 0; i < outputs.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (SameFile(outputs[i].path, outputs[j].path)) {
                error = outputs[i].option + " and " + outputs[j].option + " name the same file " +
                        Shown(outputs[i].path) + "; give each its own file";
                return false;
            }
    // A stranger's script writes no file.
    if (!script || script->untrusted) return true;
    for (const ScriptStep& step : script->steps) {
        if (step.output.empty()) continue;
        for (const RunOutput& output : outputs)
            if (SameFile(step.output, output.path)) {
                error = ScriptPlace(script->path, step.line) + ": the screenshot " + Shown(step.output) +
                        " would write over the file of " + output.option + "; choose another file name";
                return false;
            }
    }
    return true;
}

}  // namespace host
