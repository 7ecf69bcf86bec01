// Labels as components: what they show, their glyph geometry, and rewriting it.

#include "tests/ui/UiFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Label.h"

namespace engine::testing {
namespace {

TEST_F(UiFixture, ARichTextLabelReportsItsCharactersAndGlyphBoxes) {
  GameObject& object = h.GetWorld().CreateObject("Title", &canvas);
  object.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {}, {400, 100});
  auto& label = object.AddComponent<Label>();
  label.SetFontSize(20);
  label.SetText("<color=#FF0000>ビンゴ</color> <size=40>Go</size>");
  EXPECT_TRUE(label.HavePropertiesChanged());
  label.ForceMeshUpdate();
  EXPECT_FALSE(label.HavePropertiesChanged());

  EXPECT_EQ(label.ShownText(), "ビンゴ Go");
  const TextGeometry& info = label.TextInfo();
  ASSERT_EQ(info.characters.size(), 6u);
  EXPECT_EQ(info.vertices.size(), 5u * 4);
  EXPECT_EQ(info.characters[0].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(info.characters[4].pointSize, 40.0f);
  // Glyph boxes are in the label's space: left edge of a 400-wide rectangle is x = -200.
  EXPECT_FLOAT_EQ(info.vertices[0].position.x, -200.0f);
  const CharacterInfo& g = info.characters[4];
  EXPECT_FLOAT_EQ(info.vertices[static_cast<std::size_t>(g.vertexIndex)].position.x,
                  -200.0f + 3 * 20 + 10);

  // A component bends a glyph; the label draws the bent quad until a property changes.
  ui.KeepBuildingDrawList(true);
  label.TextInfo().vertices[0].position.y += 50;
  h.RunFrames(1);
  const float bentTop = ui.LastDrawList().Vertices()[0].position.y;
  label.SetText(label.Text());  // unchanged text: nothing to rebuild
  h.RunFrames(1);
  EXPECT_EQ(ui.LastDrawList().Vertices()[0].position.y, bentTop);
  label.SetColor({0, 1, 0, 1});
  h.RunFrames(1);
  EXPECT_EQ(ui.LastDrawList().Vertices()[0].position.y, bentTop + 50);  // rebuilt: y down in pixels
}

TEST_F(UiFixture, PlainTextLabelsShowTagsAsTyped) {
  GameObject& object = h.GetWorld().CreateObject("Name", &canvas);
  auto& label = object.AddComponent<Label>();
  label.SetRichText(false);
  label.SetText("<b>Player</b>");
  label.ForceMeshUpdate();
  EXPECT_EQ(label.ShownText(), "<b>Player</b>");
}

TEST_F(UiFixture, AudioSourcesPlayStopPauseAndMute) {
  ui.GetAssets().AddToneClip("se_dialog", 880, 0.5f);
  auto& backend = dynamic_cast<RecordingAudioBackend&>(ui.GetAudioBackend());
  GameObject& object = h.GetWorld().CreateObject("Se");
  auto& source = object.AddComponent<AudioSource>();
  source.SetClip("se_dialog");
  source.SetVolume(0.8f);
  source.SetPitch(3.0f);
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  ASSERT_EQ(backend.History().size(), 1u);
  EXPECT_EQ(backend.History()[0].clip, "se_dialog");
  EXPECT_FLOAT_EQ(backend.History()[0].params.volume, 0.8f);
  h.RunFrames(12);  // 0.2 s at pitch 3 plays the half-second clip through
  EXPECT_FALSE(source.IsPlaying());

  source.SetLoop(true);
  source.Play();
  source.SetMute(true);
  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  source.UnPause();
  h.RunFrames(60);
  EXPECT_TRUE(source.IsPlaying());
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());

  source.SetClip("missing");
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(backend.History().size(), 2u);
}

}  // namespace
}  // namespace engine::testing
