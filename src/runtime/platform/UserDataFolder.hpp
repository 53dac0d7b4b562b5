#pragma once

#include <filesystem>
#include <optional>

namespace rt {

// The folder a program keeps its user's files in, below the XDG data home ($XDG_DATA_HOME, by
// default ~/.local/share). A folder that an earlier version kept elsewhere below the data home is
// moved in once, safely: at the first start that finds no folder of its own, every file of the
// old folder is copied into a folder being made beside it, each copy is read back and compared,
// and only then is that folder given its name, in one step. The old folder is left as it was, and
// the log says so. A copy that fails leaves nothing behind, and the program uses the old folder
// until a later start manages the move.
class UserDataFolder {
  public:
    // $XDG_DATA_HOME where it is an absolute path, else $HOME/.local/share; nothing without either.
    static std::optional<std::filesystem::path> DataHome();
    // `dataHome / name`, made if need be, with `dataHome / oldName` moved in when it alone exists;
    // the old folder where the move failed.
    static std::filesystem::path Prepare(const std::filesystem::path& dataHome,
                                         const std::filesystem::path& name,
                                         const std::filesystem::path& oldName);

  private:
    // Copies every regular file of `from` into `to` and checks each copy; false, with the reason.
    static bool CopyChecked(const std::filesystem::path& from, const std::filesystem::path& to,
                            std::string& whyNot);
};

}  // namespace rt
