#pragma once
// Every fixed text of the game, with English defaults until a language file has been applied. The language
// store fills these fields from the chosen language's file; pages and panels read them each time they
// write their labels or build their buttons. A text with a number, a name or a date in it is a whole sentence
// with placeholders ("<coins>") and, where it counts something, a form per plural category ("one:...|other:...");
// pages fill them in through look/TextForms.h.
#include <string>

namespace tw {

struct PageTexts {
  // Category page and the unlock panel.
  std::string coinsUnclockString = "coins";        // after the price on a locked category
  std::string completedText = "Completed";         // after the completion percentage
  std::string unlockString =
      "one:Unlocked for <coins>\u00A0coin. Enjoy its levels!|other:Unlocked for <coins>\u00A0coins. Enjoy its levels!";
  std::string unlockButtonString = "OK";
  std::string lockString = "You don't have enough coins to unlock this category yet.";
  std::string buyPackText = "Get coins";
  std::string unlockTilteString = "Unlock category";
  // Level page.
  std::string bestTimeTitle = "Best time";

  // Category display names.
  std::string welcomeText = "Welcome";
  std::string lettersText = "Letters";
  std::string numbersText = "Numbers";
  std::string TechText = "Technology";
  std::string currencyText = "Currency";
  std::string monumnetsText = "Monuments";
  std::string socialText = "Social";
  std::string natureText = "Nature";
  std::string ancestralText = "Ancestral";
  std::string scienceText = "Science";
  std::string cosmosText = "Cosmos";
  std::string musicsText = "Music";
  std::string tribalText = "Tribal";
  std::string alohaText = "Aloha";
  std::string magicText = "Magic";
  std::string zodiacText = "Zodiac";
  std::string atlantisText = "Atlantis";

  // Titles of the category and level pages.
  std::string chooseCategoryText = "Choose a category";
  std::string chooseLevelText = "Choose a level";

  // Menu page (also the pause panel's continue, new game and daily challenge buttons).
  std::string continueGameText = "Continue";
  std::string newGameText = "New game";
  std::string dailyChallengesText = "Daily challenge";
  std::string newText = "More games";  // the button to the maker's other games
  std::string settingsText = "Settings";

  // The word after a number of coins (coin counter, store, rewards).
  std::string coinText = "coins";

  // Settings panel.
  std::string musicText = "Music";
  std::string soundText = "Sound";
  std::string autoZoomInText = "Auto zoom";
  std::string highlightText = "Highlight free tiles";
  std::string winnableMarkText = "Still winnable?";
  std::string smartHintText = "Smart hint";
  std::string languageText = "Language";  // also the language panel's title
  std::string howtoplayText = "How to play";  // also the how-to-play page's title
  std::string privacyPolicyText = "Privacy policy";
  std::string termsOfUseText = "Terms of use";
  std::string tilesText = "Tiles";
  std::string bgText = "Background";
  std::string colorText = "Tile colour";
  std::string spritesText = "Tile faces";
  std::string contactText = "Contact us";
  std::string rateText = "Rate us";
  std::string shareText = "Share";

  // Language panel: each language by its own name.
  std::string englishText = "English";
  std::string spanishText = "Español";
  std::string dutchText = "Nederlands";
  std::string frenchText = "Français";
  std::string germanText = "Deutsch";
  std::string italianText = "Italiano";
  std::string polishText = "Polski";
  std::string portugueseText = "Português";

  // Game page buttons; the singular after a count of 1 in the daily reward message.
  std::string hintText = "Hint";
  std::string shuffleText = "Shuffle";

  // Pause panel.
  std::string pauseTitle = "Paused";
  std::string pauseResumeGameText = "Resume";
  std::string pauseNewGameText = "New game";
  std::string pauseRestartGameText = "Restart";
  std::string pauseMainMenuText = "Main menu";

  // Level completion: the cheer, then the reward panel.
  std::string congratsText = "Congrats!";
  std::string awesomeText = "Awesome!";
  std::string welldoneText = "Well done!";
  std::string greatJobText = "Great job!";
  std::string levelCompletedText = "Level complete!";
  std::string congralutionsText = "Congratulations!";  // also the daily reward message's title
  std::string timerecordText = "Your time";
  std::string rewardtext = "Reward";
  std::string watchadText = "Watch ad";  // every watch-an-advert button
  // The reward panel's line under its title: how the next star is won ("<time>": the clock time), or why
  // three stars are worth a look.
  std::string resultNoStarText = "Clear the board within <time> to win a star.";
  std::string resultNextStarText = "Clear it within <time> for another star.";
  std::string resultThreeStarsText = "All three stars!";
  std::string resultBestTimeText = "New best time!";

  // Daily challenge panel.
  std::string playText = "Play";

  // Daily reward panel and its message ("You won 3 hints 2 shuffles and 25 coins").
  std::string dailyRewardText = "Daily reward";
  std::string dayText = "Day";  // before the day number
  std::string rewardavailableText = "Reward ready!";
  std::string rewardInText = "Next reward in";  // before the time left
  std::string youwinText = "You won";
  std::string hintsText = "hints";
  std::string shufflesText = "shuffles";
  std::string andText = "and";
  std::string claimText = "Claim";
  std::string collectText = "Collect";

  // Calendar month names, January to December.
  std::string janString = "January";
  std::string febString = "February";
  std::string marString = "March";
  std::string aprilString = "April";
  std::string mayString = "May";
  std::string juneString = "June";
  std::string julString = "July";
  std::string augString = "August";
  std::string septString = "September";
  std::string octString = "October";
  std::string novString = "November";
  std::string decString = "December";
  // Calendar weekday headers, Sunday first: short names, a column each.
  std::string sundayShortText = "Sun";
  std::string mondayShortText = "Mon";
  std::string tuesdayShortText = "Tue";
  std::string wednesdayShortText = "Wed";
  std::string thursdayShortText = "Thu";
  std::string fridayShortText = "Fri";
  std::string saturdayShortText = "Sat";

  // How-to-play page: the guidance shown after each pair, and the free-play caption.
  std::string htpText1 = "Tap the two marked tiles with the same picture to match them.";
  std::string htpText2 = "You can only match free tiles: nothing on top, and the left or right side open.";
  std::string htpText3 = "Nice! A hint shows you a pair, a shuffle mixes the tiles, undo takes a move back.";
  std::string htpText4 = "Last pair! Match it to clear the board.";
  std::string finalText = "Free play: match any free pair you like.";

  // Hint and shuffle panels, the store.
  std::string getMoreHintsText = "More hints";
  std::string getMoreShufflesText = "More shuffles";
  std::string use30coinsText = "Use 30\u00A0coins";
  std::string storeTitleText = "Shop";
  std::string get40Freecoins = "40\u00A0free coins";

  // The two dead-end panels.
  std::string outOfMovementsText = "No moves left";
  std::string shuffleorplayText = "There are no free pairs left. Shuffle the tiles to play on.";
  std::string stilloutTitleText = "Still stuck";
  std::string stilloutText = "Still no free pairs. Shuffle again or restart the level.";
  std::string noClearableDealText =
      "The tiles left can't all be cleared, however they are shuffled, so a shuffle would not help. Undo some "
      "moves or restart the level.";
  std::string undoText = "Undo";
  // The still-winnable aid: the way back, and the panel the mark opens once the board cannot be cleared.
  std::string undoToWinnableText = "Undo to winnable";
  std::string winnableLostTitleText = "No way through";
  std::string winnableLostText =
      "The tiles left can no longer all be cleared. Undo back to the last position from which they could.";
  std::string restartText = "Restart";

  // Rating panel and its feedback form.
  std::string fiveStarText = "Enjoying the game?";
  std::string ratetext_1 = "Sorry to hear that. Tell us what we can do better.";
  std::string ratetext_2 = "Thanks! What would make the game even better?";
  std::string ratetext_3 = "Thank you! Would you rate us in the store?";
  std::string fiveStarButtonText = "Rate now";
  std::string feedbackText = "Send feedback";
  std::string sendDialogueText = "What could we do better?";
  std::string sendText = "Send";
  std::string cancelText = "Cancel";
  std::string thanktext = "Thank you!";
  std::string feedbackFinish_text = "Your feedback helps us make the game better.";
  std::string backtohometext = "Back to menu";

  // The game's name, as the splash and the menu show it (the same in every language).
  std::string gameTitleText = "Tilewise";
  // Menu tagline, the how-to-play page before the first game, panels whose content is still to come.
  std::string menuTaglineText = "Match the tiles, clear the board";
  std::string skipText = "Skip";
  std::string playFirstLevelText = "Play the first level";
  std::string comingSoonText = "Coming soon.";
  std::string howToPlayGoalText = "Tap two free tiles with the same picture to take them off the board.";
  std::string howToPlayStarsText = "Clear the board quickly to keep all three stars.";

  // ---- economy ----
  // Booster panels and the store: the line under the title, the store's offer and balance.
  std::string noHintsLeftText = "You have no hints left.";
  std::string noShufflesLeftText = "You have no shuffles left.";
  std::string storeOfferText = "Watch a short sponsored break and get 40\u00A0coins.";
  std::string storeBalanceText = "one:You have <coins>\u00A0coin|other:You have <coins>\u00A0coins";
  // The sponsored break: its heading, the countdown ("Reward in 4 seconds"), the ready line and the two ways out.
  std::string breakTitleText = "Sponsored break";
  std::string breakRewardInText = "one:Reward in <n>\u00A0second|other:Reward in <n>\u00A0seconds";
  std::string breakRewardReadyText = "Reward earned! Close the break to collect it.";
  std::string breakSkipText = "Skip, no reward";
  std::string breakCloseText = "Close";
  // Its cards: a tip about the rules, a category still locked ("<name>", "<coins>"), today's challenge
  // ("<name>", "<level>").
  std::string breakTipTitleText = "Did you know?";
  std::string breakTip1Text = "A tile is free when nothing lies on it and its left or right side is open.";
  std::string breakTip2Text = "Stuck? A shuffle deals new faces to every tile left on the board.";
  std::string breakTip3Text = "Undo is free: take back as many pairs as you like.";
  std::string breakTip4Text = "A hint shows you a free pair. Clear the board fast to keep all three stars.";
  std::string breakCategoryTitleText = "Still to discover: <name>";
  std::string breakCategoryText =
      "one:Unlock it for <coins>\u00A0coin on the category page.|other:Unlock it for <coins>\u00A0coins on the category "
      "page.";
  std::string breakChallengeText = "Today's challenge is <name>, level\u00A0<level>. Play it from the menu.";
  std::string breakAnyChallengeText = "Every day brings a new challenge level. Play today's from the menu.";

  // ---- first game ----
  // The how-to-play page: the last guidance line (the board is clear), the free-play button and the button
  // that ends free play; the rating panel's line when feedback could not be kept; sharing's title, text and
  // toast.
  std::string htpDoneText = "Well done! You cleared the board.";
  std::string freePlayText = "Free play";
  std::string tutorialDoneText = "Done";
  std::string feedbackFailedText = "Your feedback could not be saved. Please try again.";
  std::string shareTitleText = "Share Tilewise";
  std::string shareMessageText = "I'm matching tiles in Tilewise. Come and play:";  // the store page follows
  std::string copiedText = "Copied";

  // The panel of a layout whose tiles cannot all be paired (random dealing of a broken layout).
  std::string oddTilesTitleText = "Odd number of tiles";
  std::string oddTilesText = "This layout has an odd number of tiles; nothing was dealt.";

  // ---- counts, dates and lists (look/TextForms.h tells how forms by count are written) ----
  // The language tag the file names itself by: it picks the plural rules and the way numbers are written.
  std::string locale = "en";
  // A count of each thing the game counts, the number and its noun kept on one line by a no-break space.
  std::string coinCountText = "one:<n>\u00A0coin|other:<n>\u00A0coins";
  std::string starCountText = "one:<n>\u00A0star|other:<n>\u00A0stars";
  std::string hintCountText = "one:<n>\u00A0hint|other:<n>\u00A0hints";
  std::string shuffleCountText = "one:<n>\u00A0shuffle|other:<n>\u00A0shuffles";
  std::string dayCountText = "one:<n>\u00A0day|other:<n>\u00A0days";
  std::string levelCountText = "one:<n>\u00A0level|other:<n>\u00A0levels";
  std::string tileCountText = "one:<n>\u00A0tile|other:<n>\u00A0tiles";
  // Dates: the month names as a date reads them, January to December joined by "|", and the pattern.
  std::string monthsInDatesText =
      "January|February|March|April|May|June|July|August|September|October|November|December";
  std::string dayMonthText = "<day>\u00A0<month>";
  // A day of the reward track, a category's completion, the time to the next daily reward.
  std::string dayNumberText = "Day\u00A0<day>";
  std::string completionText = "<percent> completed";
  std::string rewardInTimeText = "Next reward in <time>";
  // Why a tap did nothing: too few coins for a booster, a reward day not open yet, a web page that did not
  // open, a level whose faces cannot be dealt.
  std::string coinsShortText = "Not enough coins. Get more in the store.";
  std::string dayOpensText = "Day <day>\u00A0opens in <time>.";
  std::string challengeOpensText = "This challenge opens on its day.";
  std::string linkFailedText = "The page could not be opened.";
  std::string levelBrokenText = "This level cannot be played. Please choose another.";
  // The daily reward message ("You won 3 hints, 2 shuffles and 25 coins!") and the one for an empty day.
  std::string rewardWonText = "You won <list>!";
  std::string rewardNoneText = "Nothing this time. Come back tomorrow!";
  // Lists: the last two items, and each earlier pair.
  std::string listTwoText = "<a> and <b>";
  std::string listMoreText = "<a>, <b>";
};

}  // namespace tw
