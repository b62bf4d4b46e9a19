/* Names declared weak by hand, one spelling a line: each is refused, named by the line it starts
   on. */
__attribute__ ((weak)) int FillListWeakly();
int CountRows() __attribute__((visibility("default"), __weak__));
[[gnu::weak]] int FillListAgain() { return 0; }
[[using gnu: nodiscard, weak]] int FillListOnceMore() { return 0; }
static int Alias() __attribute__((weakref("FillListWeakly")));
#pragma weak FillListLater
_Pragma("weak FillListAtLast")
%:pragma weak FillListByDigraph
int Spliced() __attri\
bute__((weak));
int Short() __attribute((weak));
int Nested() __attribute__((aligned((8)), weak));
