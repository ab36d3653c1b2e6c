#pragma once

// The command-line tool `tictactoe-engine` without its process, so that tests
// can drive it through streams: it shows the computer's answer to positions,
// or to every position the computer meets in play.

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

// The name that starts each of the tool's messages.
inline constexpr std::string_view EngineToolName = "tictactoe-engine";

// `args` are the command-line arguments after the program name; positions come
// from them or, when there are none, from `in`. Returns the exit status:
// 0 when all went well, 1 when a position was rejected or the sweep found an
// answer that lets the person complete a line, 2 on a usage error. A line of
// `in` is never stored whole, so a long one takes no more memory than a short
// one. The streams' own errors (a failed read or write) are left to them:
// what they throw passes through.
int RunEngineTool(std::span<const std::string> args, std::istream& in, std::ostream& out,
                  std::ostream& err);
