/*
 * Gives the validator and the input script loader the same unusable paths and expects the same
 * single message from both, returned by one and thrown as a LoadError by the other.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Validator.hpp"
#include "runtime/core/LoadError.hpp"
#include "runtime/input/InputScript.hpp"

namespace {

// What --validate and --input are given in place of a file: each is refused at once, unread.
TEST(ValidatorTest, RefusesWhatIsNoRegularFileWithoutReadingIt) {
    const std::filesystem::path fifo = std::filesystem::temp_directory_path() / "skorrwind-validate-fifo";
    // A pipe left over from an aborted run would make mkfifo fail. Nothing ever writes to this
    // one, so code that opened it for reading in the ordinary way would hang the test.
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string file;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {"/dev/zero", "/dev/zero: not a regular file"},
        {fifo.string(), fifo.string() + ": not a regular file"},
        {"/", "/: not a regular file"},
        {"/nonexistent/scene.json", "/nonexistent/scene.json: no such file"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Validator::CheckFile(c.file), std::vector<std::string>{c.problem});
        try {
            rt::InputScript::Load(c.file);
            // Reached only when Load returns without throwing.
            ADD_FAILURE() << c.file << " was read as a script";
        } catch (const rt::LoadError& e) {
            EXPECT_EQ(e.Messages(), std::vector<std::string>{c.problem});
        }
    }
    std::filesystem::remove(fifo);
}

}  // namespace
