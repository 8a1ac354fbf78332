// A "Picture" resource of any bytes: it loads or is refused, and never reads past its end.
#include "puzzle/board.h"
#include "puzzle/picture.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::initOnce();
    pf::testAddResource("Picture", "FUZZ", std::vector<std::uint8_t>(data, data + size));
    if (loadPicture("FUZZ")) {
        BoardCell wrong;
        findWrongCell(&wrong);
        setBoardToSolution();
        findWrongCell(nullptr);
    }
    freePuzzle();
    return 0;
}
