// SPDX-License-Identifier: MIT
#include "cli/bash_completion.h"

#include <cctype>
#include <stdexcept>

namespace tsc::cli {
namespace {

const std::string& plain(const std::string& word)
{
    // A word may end in '=', the start of a word the user goes on with.
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        const bool joining = c == '=' && i + 1 == word.size() && i > 0;
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.' && !joining)
            throw std::logic_error("the Bash completion cannot offer '" + word + "'");
    }
    return word;
}

std::string joined(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : " ") + plain(word);
    return text;
}

std::string reply(const std::string& compgenArguments)
{
    return "mapfile -t COMPREPLY < <(compgen " + compgenArguments + " -- \"$current\")";
}

// The case of one command: its options, its operands, and the values of
// the options whose values complete.
std::string commandCase(const CompletedCommand& command)
{
    std::vector<std::string> names;
    std::vector<std::string> fileOptions;
    std::string valueCases;
    for (const OptionDescription& description : command.options) {
        names.push_back("--" + description.name);
        if (description.completes == ValueCompletion::FileName)
            fileOptions.push_back("--" + plain(description.name));
        else if (description.completes == ValueCompletion::Words)
            valueCases += "                --" + plain(description.name) + ") " +
                          reply("-W \"" + joined(description.words) + "\"") + "; _tscsim_cli_go_on; return ;;\n";
    }
    if (!fileOptions.empty()) {
        std::string pattern;
        for (const std::string& option : fileOptions)
            pattern += (pattern.empty() ? "" : " | ") + option;
        valueCases += "                " + pattern + ") " + reply("-f") + "; return ;;\n";
    }
    std::string text = "        " + (command.name.empty() ? std::string("*") : plain(command.name)) + ")\n";
    text += "            options=\"" + joined(names) + "\"\n";
    if (command.fileOperands)
        text += "            operands=files\n";
    if (!valueCases.empty())
        text += "            case $previous in\n" + valueCases + "            esac\n";
    return text + "            ;;\n";
}

}  // namespace

std::string bashCompletionScript(const std::vector<CompletedCommand>& commands)
{
    std::vector<std::string> words;
    std::string cases;
    const CompletedCommand* plainCommand = nullptr;
    for (const CompletedCommand& command : commands) {
        if (command.name.empty()) {
            plainCommand = &command;
            continue;
        }
        words.push_back(command.name);
        cases += commandCase(command);
    }
    // Without a command word last: its case catches every other first word.
    if (plainCommand)
        cases += commandCase(*plainCommand);
    return "# SPDX-License-Identifier: MIT\n"
           "# Bash completion for tscsim-cli: its commands, each command's options, the\n"
           "# words some options take and file names where a file goes. Printed by\n"
           "# 'tscsim-cli completion bash' from the tables the commands parse their\n"
           "# options with.\n"
           "\n"
           "# A word ending in = goes on (column=NAME): no space after it.\n"
           "_tscsim_cli_go_on()\n"
           "{\n"
           "    if [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]]; then\n"
           "        compopt -o nospace\n"
           "    fi\n"
           "}\n"
           "\n"
           "_tscsim_cli()\n"
           "{\n"
           "    local current previous command options operands\n"
           "    current=${COMP_WORDS[COMP_CWORD]}\n"
           "    previous=${COMP_WORDS[COMP_CWORD-1]}\n"
           "    command=\n"
           "    [ \"$COMP_CWORD\" -gt 1 ] && command=${COMP_WORDS[1]}\n"
           "    operands=\n"
           "\n"
           "    case $command in\n" +
           cases +
           "    esac\n"
           "\n"
           "    if [[ $current == -* ]]; then\n"
           "        " +
           reply("-W \"$options\"") +
           "\n"
           "    elif [ \"$COMP_CWORD\" -eq 1 ]; then\n"
           "        " +
           reply("-W \"" + joined(words) + "\"") +
           "\n"
           "    elif [ \"$operands\" = files ]; then\n"
           "        " +
           reply("-f") +
           "\n"
           "    fi\n"
           "}\n"
           "complete -F _tscsim_cli tscsim-cli\n";
}

}  // namespace tsc::cli
