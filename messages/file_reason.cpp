// SPDX-License-Identifier: MIT
#include "messages/file_reason.h"

#include <cerrno>
#include <cstring>

#include "files/file_failure.h"

namespace tsc {

std::string fileFailureReason(int error)
{
    switch (error) {
    // Shares the switch with the errno values, so it must differ from each one listed or the
    // duplicate case would not compile.
    case kNotRegularFile: return "通常のファイルではありません";
    case ENOENT: return "ファイルまたはフォルダーが見つかりません";
    case ENOTDIR: return "パスの途中にフォルダーではないものがあります";
    case EACCES:
    case EPERM: return "アクセスが拒否されました";
    case ENOSPC:
    case EDQUOT: return "ディスクの空き領域が足りません";
    case EROFS: return "読み取り専用のファイル システムです";
    case EISDIR: return "フォルダーです";
    case ENAMETOOLONG: return "ファイル名が長すぎます";
    case EFBIG: return "ファイルが大きすぎます";
    case EIO: return "入出力エラーが発生しました";
    // The returned string copies strerror's text at once, as a later call may overwrite its
    // buffer.
    default: return std::strerror(error);
    }
}

}  // namespace tsc
