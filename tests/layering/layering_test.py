#!/usr/bin/env python3
"""The layering check against small trees of its own: what it must let through and what it must
report, one case a row."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layering  # noqa: E402

# (file, its text, the start of each line the check must print; none: the file is fine)
CASES = [
    ("engine/nodes/Node.cpp", '#include "engine/core/Ref.h"\n#include <vector>\n', []),
    ("engine/media/Font.cpp", "#include <SDL2/SDL_ttf.h>\n#include <zlib.h>\n", []),
    ("engine/store/Store.cpp", "#include <sqlite3.h>\n", []),
    ("engine/app/Runtime.cpp", '#include "game/GameEntry.h"\n',
     ["engine/app/Runtime.cpp:1: engine may not include game/GameEntry.h"]),
    ("engine/app/Runtime.cpp", '\n#include "backend/sdl/GlRenderer.h"\n',
     ["engine/app/Runtime.cpp:2: engine may not include backend/sdl/GlRenderer.h"]),
    ("engine/app/Runtime.cpp", '#include "platform/desktop/Options.h"\n',
     ["engine/app/Runtime.cpp:1: engine may not include platform/desktop/Options.h"]),
    ("engine/media/Texture.h", "#include <SDL2/SDL.h>\n",
     ["engine/media/Texture.h:1: engine header may not include SDL2/SDL.h (SDL)"]),
    ("engine/media/Texture.h", "struct SDL_Surface;\nclass Texture {};\n",
     ["engine/media/Texture.h:1: engine header names SDL_Surface (SDL)"]),
    ("engine/media/Texture.h", "// Decoded with SDL_image; uploaded as GL_RGBA.\n", []),
    ("engine/media/Texture.cpp", "#include <GLES2/gl2.h>\n",
     ["engine/media/Texture.cpp:1: engine source may not include GLES2/gl2.h (GL)"]),
    ("game/room/Room.cpp", '#include "engine/nodes/Node.h"\n#include "game/Host.h"\n', []),
    ("game/room/Room.cpp", "#include <SDL2/SDL.h>\n",
     ["game/room/Room.cpp:1: game source may not include SDL2/SDL.h (SDL)"]),
    ("game/room/Room.cpp", "#include <SDL.h>\n",
     ["game/room/Room.cpp:1: game source may not include SDL.h (SDL)"]),
    ("game/room/Room.cpp", "#  include <EGL/egl.h>\n",
     ["game/room/Room.cpp:1: game source may not include EGL/egl.h (GL)"]),
    ("game/room/Room.cpp", "#include <jni.h>\n",
     ["game/room/Room.cpp:1: game source may not include jni.h (JNI)"]),
    ("game/room/Room.cpp", "#include <sqlite3.h>\n",
     ["game/room/Room.cpp:1: game source may not include sqlite3.h (SQLite)"]),
    ("game/room/Room.cpp", '#include "backend/headless/NullRenderer.h"\n',
     ["game/room/Room.cpp:1: game may not include backend/headless/NullRenderer.h"]),
    ("game/room/Room.cpp", '#include "platform/android/AndroidGame.h"\n',
     ["game/room/Room.cpp:1: game may not include platform/android/AndroidGame.h"]),
    ("game/room/Room.cpp", '#include "harness/ScriptRunner.h"\n',
     ["game/room/Room.cpp:1: game may not include harness/ScriptRunner.h"]),
    ("game/room/Room.cpp", '#include "tests/support/GamePlay.h"\n',
     ["game/room/Room.cpp:1: game may not include tests/support/GamePlay.h"]),
    ("game/room/Room.cpp", '#include "../../backend/sdl/Gl.h"\n',
     ["game/room/Room.cpp:1: includes ../../backend/sdl/Gl.h: project headers are named"]),
    ("game/room/Room.cpp", "void draw() { glDrawArrays(0, 0, 3); }\n",
     ["game/room/Room.cpp:1: game source names glDrawArrays (GL)"]),
    ("game/room/Room.cpp", 'const char* kText = "SDL_Surface";\n', []),
    # The game's own layers: down is fine, up or sideways is not.
    ("game/scenes/SplashScene.cpp", '#include "game/main/MainGameScene.h"\n', []),
    ("game/GameEntry.cpp", '#include "game/scenes/GameApplication.h"\n', []),
    ("game/main/MainGameScene.h",
     '#include "game/missions/CurseMission.h"\n#include "game/room/Room.h"\n'
     '#include "game/kit/SceneLayer.h"\n#include "game/Events.h"\n', []),
    ("game/room/MenuBar.cpp", '#include "game/menus/MenuGame1Layer.h"\n', []),
    ("game/menus/MenuLayer.cpp", '#include "game/overlays/ModalOverlay.h"\n', []),
    ("game/overlays/Narration.cpp", '#include "game/kit/OriginalAnimation.h"\n', []),
    ("game/kit/OriginalAnimation.cpp", '#include "game/model/SavedKeys.h"\n', []),
    ("game/room/Care.cpp", '#include "game/room/Room.h"\n', []),
    ("game/host/RecordingHost.h", '#include "game/Host.h"\n', []),
    ("game/missions/CurseMission2.cpp", '#include "game/main/MainGameScene.h"\n',
     ["game/missions/CurseMission2.cpp:1: game/missions may not include game/main/MainGameScene"]),
    ("game/room/Care.cpp", '#include "game/missions/CurseMission.h"\n',
     ["game/room/Care.cpp:1: game/room may not include game/missions/CurseMission.h"]),
    ("game/missions/CurseMission2.cpp", '#include "game/story/Letters.h"\n',
     ["game/missions/CurseMission2.cpp:1: game/missions may not include game/story/Letters.h"]),
    ("game/overlays/EndingOverlay.cpp", '#include "game/scenes/FinishScene.h"\n',
     ["game/overlays/EndingOverlay.cpp:1: game/overlays may not include game/scenes/"]),
    ("game/menus/HelpCallPage.cpp", '#include "game/room/LightSwitch.h"\n',
     ["game/menus/HelpCallPage.cpp:1: game/menus may not include game/room/LightSwitch.h"]),
    ("game/overlays/PopUpLayer.cpp", '#include "game/menus/MenuText.h"\n',
     ["game/overlays/PopUpLayer.cpp:1: game/overlays may not include game/menus/MenuText.h"]),
    ("game/model/Level.h", '#include "game/kit/SceneSlots.h"\n',
     ["game/model/Level.h:1: game/model may not include game/kit/SceneSlots.h"]),
    ("game/Events.h", '#include "game/model/SavedKeys.h"\n',
     ["game/Events.h:1: game/* may not include game/model/SavedKeys.h"]),
    ("game/scenes/SplashScene.cpp", '#include "game/GameEntry.cpp"\n',
     ["game/scenes/SplashScene.cpp:1: game/scenes may not include game/GameEntry.cpp"]),
    ("game/gadgets/Spinner.cpp", '#include "game/Events.h"\n',
     ["game/gadgets/Spinner.cpp:1: game/gadgets is in none of the game's layers"]),
    ("game/room/Care.cpp", '#include "game/gadgets/Spinner.h"\n',
     ["game/room/Care.cpp:1: game/gadgets is in none of the game's layers"]),
    ("backend/sdl/Gl.h", "#include <GLES2/gl2.h>\n", []),
    ("backend/sdl/GlRenderer.cpp", '#include "game/Host.h"\n',
     ["backend/sdl/GlRenderer.cpp:1: backend/sdl may not include game/Host.h"]),
    ("backend/headless/NullRenderer.cpp", '#include "backend/sdl/GlRenderer.h"\n',
     ["backend/headless/NullRenderer.cpp:1: backend/headless may not include backend/sdl/"]),
    ("backend/headless/NullRenderer.cpp", "#include <SDL2/SDL.h>\n",
     ["backend/headless/NullRenderer.cpp:1: backend/headless source may not include SDL2"]),
    ("harness/Harness.cpp", '#include "backend/sdl/GlRenderer.h"\n#include "game/Host.h"\n', []),
    ("harness/Harness.cpp", '#include "platform/desktop/Options.h"\n',
     ["harness/Harness.cpp:1: harness may not include platform/desktop/Options.h"]),
    ("platform/desktop/main.cpp", '#include "harness/Harness.h"\n#include <SDL2/SDL.h>\n', []),
    ("platform/desktop/DesktopHost.cpp", '#include "platform/android/JniHost.h"\n',
     ["platform/desktop/DesktopHost.cpp:1: platform/desktop may not include platform/android/"]),
    ("platform/android/JniHost.h", "#include <jni.h>\n", []),
    ("platform/android/AndroidGame.cpp", '#include "harness/Harness.h"\n',
     ["platform/android/AndroidGame.cpp:1: platform/android may not include harness/Harness.h"]),
]


class LayeringRules(unittest.TestCase):
    def test_each_case(self):
        for path, text, expected in CASES:
            with self.subTest(path=path, text=text), tempfile.TemporaryDirectory() as root:
                os.makedirs(os.path.join(root, os.path.dirname(path)))
                with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                    f.write(text)
                found = layering.check_tree(root)
                self.assertEqual(len(found), len(expected), found)
                for line, start in zip(found, expected):
                    self.assertTrue(line.startswith(start), f"{line!r} does not start with {start!r}")

    def test_a_neighbour_named_without_its_folder_is_that_folder_s(self):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "game/room"))
            os.makedirs(os.path.join(root, "engine/core"))
            with open(os.path.join(root, "game/room/Slots.h"), "w") as f:
                f.write("#pragma once\n")
            with open(os.path.join(root, "game/room/Room.cpp"), "w") as f:
                f.write('#include "Slots.h"\n')
            with open(os.path.join(root, "engine/core/Log.cpp"), "w") as f:
                f.write('#include "../../game/room/Slots.h"\n')
            found = layering.check_tree(root)
            self.assertEqual(len(found), 1, found)
            self.assertTrue(found[0].startswith("engine/core/Log.cpp:1: includes ../../game"))


if __name__ == "__main__":
    unittest.main()
