// The desktop windows are built by later work; this unit keeps the library non-empty.
namespace quillmar::ui { }
