#pragma once

#include <string>
#include <string_view>
#include <vector>

class UserModel;

// The handicap choice as the user model stores it: the three-letter codes of the forgone
// pieces (kind X chariot, M horse, P cannon, T soldier; side D red, X green; flank T left,
// P right, the side letter again for the central soldiers), each followed by "_", in the
// order they were forgone. The empty string is no handicap.
namespace forgo {

// The code of the forgoable piece whose start cell is (row, col) in board rows, or "" for
// any other cell.
std::string_view codeAt(int row, int col);
// The codes of a forgo string, in order: the up-to-three characters at offsets 0, 4, 8, ...
std::vector<std::string> codesOf(std::string_view forgo);
// The user model's forgo string when it is a valid choice (known codes, none twice, at most
// ten, never both central soldiers). A stored string is input: any other string is no
// handicap, so it is cleared in the model (not committed) and "" is returned.
std::string checkedForgoStr(UserModel& model);

} // namespace forgo
