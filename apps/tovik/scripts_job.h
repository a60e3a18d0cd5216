#pragma once

#include <filesystem>
#include <memory>

#include "apps/tovik/runner_options.h"
#include "runtime/script/js_loader.h"

namespace tovik {

// The package's bootstrap script, then every .js and .mjs file below `dir` under its relative path,
// each enciphered with the script key as the content pipeline would deliver it.
std::shared_ptr<Tovik::ScriptTextAssetList> LoadScriptFolder(const std::filesystem::path& dir);

// "tovik scripts DIR": runs the scripts of DIR for the asked frames. Returns the exit code: the one
// given to ApplicationHelper.Quit, 0 at the end of the frames, 1 when a script failed (its error text
// goes to stderr).
int RunScriptsJob(const RunnerOptions& options);

}  // namespace tovik
