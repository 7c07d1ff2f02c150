# The layering of src/: the folders each folder may include besides its own. Read by the build (each
# library's include root shows only these folders, see tw_stage_includes) and by the `layering` test
# (CheckLayers.cmake), so the two cannot drift apart.
set(tw_layers platform/base platform platform/ui platform/sdl platform/web look board/rules board progress
              daily language tutorial services shell app app/web)
set(allow_platform/base "")
set(allow_platform "platform/base;platform/ui")
set(allow_platform/ui "platform/base;platform")
set(allow_platform/sdl "platform/base;platform;platform/ui")
set(allow_platform/web "platform/base;platform")
set(allow_look "platform/base;platform;platform/ui")
set(allow_board/rules "platform/base")
set(allow_board "board/rules;platform/base;platform;platform/ui")
set(allow_progress "look;board;board/rules;platform/base;platform;platform/ui")
foreach(feature daily language tutorial services)
  set(allow_${feature} "progress;look;board;board/rules;platform/base;platform;platform/ui")
endforeach()
set(allow_shell "daily;language;tutorial;services;progress;look;board;board/rules;platform/base;platform;platform/ui")
set(allow_app "${allow_shell};shell;platform/sdl")
set(allow_app/web "${allow_app};app;platform/web")
