/*
 * Builds shader programs that fail in the vertex stage, in the fragment stage or at linking, and
 * checks the error text on the listener and on standard output.
 */
#include "support/ViewTest.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;

using Shaders = ViewTest;

TEST_F(Shaders, ReportTheStepThatFailsOnTheListenerAndOnStandardOutput)
{
    const char* vertex = "#version 330 core\nvoid main() { gl_Position = vec4(0); }";
    const char* fragment = "#version 330 core\nout vec4 colour; void main() { colour = vec4(1); }";
    const char* broken = "#version 330 core\nvoid main() { undeclared = 1; }";
    // This compiles, as the function is declared, but linking finds no body for it. The checks
    // look for the name undeclared because the rest of the log is up to the driver.
    const char* unlinkable = "#version 330 core\nvoid undeclared(); void main() { undeclared(); }";
    const std::array<const char*, 3> cases[] = {
        {broken, fragment, "ERROR::SHADER_COMPILATION_ERROR of type: VERTEX\n"},
        {vertex, broken, "ERROR::SHADER_COMPILATION_ERROR of type: FRAGMENT\n"},
        {vertex, unlinkable, "ERROR::PROGRAM_LINKING_ERROR of type: PROGRAM\n"},
    };

    OpenTool();
    for (const auto& [vertexSource, fragmentSource, heading] : cases) {
        listener.clear();
        testing::internal::CaptureStdout();
        const HalvexShaderBase shader("Faulty", vertexSource, fragmentSource);
        // Ends the capture before the checks, whose own failure messages also go to standard
        // output.
        const std::string output = testing::internal::GetCapturedStdout();

        EXPECT_THAT(output, StartsWith(heading));
        EXPECT_THAT(output, HasSubstr("undeclared"));
        EXPECT_THAT(listener, StartsWith("INIT Faulty\nERROR::SHADER_COMPILATION_ERROR of type:\n"));
        EXPECT_THAT(listener, HasSubstr("undeclared"));
    }
}

} // namespace
